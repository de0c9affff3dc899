import { useLayoutEffect, useRef, useState } from 'react';
import { ArrowUpRight, Check, Plus } from 'lucide-react';
import type { PropertyRecord, RowRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { chosenIds, moveHighlight } from '../optionPicking';
import { relationEntries, toggleLink } from '../relationPicking';

/** Links and unlinks pages of the related database, and makes a new one from the query. */
export function RelationEditor({ row, property, onDone }: { row: RowRecord; property: PropertyRecord; onDone: () => void }) {
  const { dbs, openPage } = useDatabaseServices();
  const [query, setQuery] = useState('');
  const [highlight, setHighlight] = useState(0);
  const field = useRef<HTMLInputElement>(null);
  const target = property.relation ? dbs.database(property.relation.databaseId) : undefined;
  const limit = property.relation?.limit ?? 'none';

  useLayoutEffect(() => field.current?.focus(), []);

  if (!target) return <div className="db-editor-empty">The related database was deleted. Edit the property to pick another.</div>;

  const linkedIds = chosenIds(row.values[property.id]);
  const entries = relationEntries(linkedIds, dbs.rows(target.id), query);
  const rows = [...entries.linked, ...entries.unlinked];
  const count = rows.length + (entries.create === null ? 0 : 1);
  const active = Math.min(highlight, count - 1);
  const name = target.name || 'Untitled';

  const link = (rowId: string) => {
    const current = chosenIds(dbs.row(row.id)?.values[property.id]);
    const { value, close } = toggleLink(current, rowId, limit);
    dbs.setValue(row.id, property.id, value);
    if (close) onDone();
  };
  const create = (title: string) => {
    // Not silent: the related database's automations for new rows run.
    const id = dbs.addRow(target.id, { title });
    setQuery('');
    setHighlight(0);
    link(id);
  };
  const choose = (index: number) => {
    const picked = rows[index];
    if (picked) link(picked.id);
    else if (entries.create !== null) create(entries.create);
  };

  return (
    <div className="db-editor-relation">
      <div className="db-editor-search">
        <input
          ref={field}
          className="db-editor-query"
          aria-label={`Search pages in ${name}`}
          placeholder={`Link or create a page in ${name}…`}
          value={query}
          role="combobox"
          aria-expanded
          aria-controls={`db-relation-${property.id}`}
          aria-activedescendant={active >= 0 ? `db-relation-${property.id}-${active}` : undefined}
          onChange={(e) => {
            setQuery(e.target.value);
            setHighlight(0);
          }}
          onKeyDown={(e) => {
            if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
              e.preventDefault();
              setHighlight(moveHighlight(active, e.key === 'ArrowDown' ? 1 : -1, count));
            } else if (e.key === 'Enter') {
              e.preventDefault();
              if (active >= 0) choose(active);
            }
          }}
        />
      </div>
      {count === 0 ? (
        <div className="db-editor-empty">No pages yet. Type to create one.</div>
      ) : (
        <div className="db-list" role="listbox" id={`db-relation-${property.id}`} aria-label={name}>
          {rows.map((r, i) => {
            const linked = i < entries.linked.length;
            const title = r.title || 'Untitled';
            return (
              <div
                key={r.id}
                id={`db-relation-${property.id}-${i}`}
                role="option"
                aria-selected={i === active}
                aria-checked={linked}
                className={i === active ? 'db-list-item is-active' : 'db-list-item'}
                onMouseEnter={() => setHighlight(i)}
                onMouseDown={(e) => e.preventDefault()}
                onClick={() => link(r.id)}
              >
                <span className={r.title ? 'db-list-label' : 'db-list-label muted'}>{title}</span>
                {linked && (
                  <>
                    <Check size={14} className="db-list-tick" aria-hidden />
                    <button
                      type="button"
                      className="db-list-action"
                      aria-label={`Open ${title}`}
                      onClick={(e) => {
                        e.stopPropagation();
                        onDone();
                        openPage(r.id);
                      }}
                    >
                      <ArrowUpRight size={14} aria-hidden />
                    </button>
                  </>
                )}
              </div>
            );
          })}
          {entries.create !== null && (
            <div
              id={`db-relation-${property.id}-${rows.length}`}
              role="option"
              aria-selected={active === rows.length}
              className={active === rows.length ? 'db-list-item is-active' : 'db-list-item'}
              onMouseEnter={() => setHighlight(rows.length)}
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => create(entries.create!)}
            >
              <Plus size={14} aria-hidden />
              <span className="db-list-label">{`New page “${entries.create}”`}</span>
            </div>
          )}
        </div>
      )}
    </div>
  );
}
