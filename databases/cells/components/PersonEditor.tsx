import { useLayoutEffect, useRef } from 'react';
import { Check } from 'lucide-react';
import type { PropertyRecord, RowRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { chosenIds } from '../optionPicking';
import { personEntries, togglePerson } from '../personPicking';
import { PersonChip } from './Chips';

/** Ticks the people of a person value: the acting person first, then the others it holds. */
export function PersonEditor({ row, property }: { row: RowRecord; property: PropertyRecord }) {
  const { dbs } = useDatabaseServices();
  const ids = chosenIds(row.values[property.id]);
  const people = personEntries(dbs.actor, ids, (id) => dbs.person(id));
  const list = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => list.current?.querySelector<HTMLElement>('button')?.focus(), []);

  return (
    <div className="db-editor-people">
      <div className="db-editor-heading">People</div>
      <div ref={list} className="db-list" role="group" aria-label="People">
        {people.map((p) => {
          const chosen = ids.includes(p.id);
          return (
            <button
              key={p.id}
              type="button"
              className="db-list-item db-text-button"
              aria-pressed={chosen}
              onClick={() => dbs.setValue(row.id, property.id, togglePerson(ids, p.id))}
            >
              <span className="db-list-label">
                <PersonChip name={p.name} />
              </span>
              {chosen && <Check size={14} className="db-list-tick" aria-hidden />}
            </button>
          );
        })}
      </div>
      <div className="db-editor-hint">Invite people to your workspace to assign them (coming with sharing).</div>
    </div>
  );
}
