import { useLayoutEffect, useRef, useState } from 'react';
import { Ellipsis } from 'lucide-react';
import type { DatabaseRecord } from '../../schema';
import { optionById, statusGroupOf, type PropertyRecord, type RowRecord, type SelectOption } from '../../values';
import { useDatabaseServices } from '../../frame';
import { chosenIds, moveHighlight, optionEntries, pickOption } from '../optionPicking';
import { StatusDot } from './CellValue';
import { Tag } from './Chips';
import { OptionMenu } from './OptionMenu';

const HEADINGS = { status: 'Select a status', multi_select: 'Select options or create one', select: 'Select an option or create one' } as const;

/** Chooses the options of a select, multi-select or status value, creating new ones from the query. */
export function OptionEditor({ database, row, property, onDone }: { database: DatabaseRecord; row: RowRecord; property: PropertyRecord; onDone: () => void }) {
  const { dbs } = useDatabaseServices();
  const [query, setQuery] = useState('');
  const [highlight, setHighlight] = useState(0);
  const [menu, setMenu] = useState<{ option: SelectOption; anchor: HTMLElement } | null>(null);
  const field = useRef<HTMLInputElement>(null);
  const stored = row.values[property.id];
  const chosen = chosenIds(stored).flatMap((id) => optionById(property, id) ?? []);
  const entries = optionEntries(property, query);
  const count = entries.options.length + (entries.create === null ? 0 : 1);
  const active = Math.min(highlight, count - 1);

  useLayoutEffect(() => field.current?.focus(), []);

  const write = (value: unknown) => dbs.setValue(row.id, property.id, value);
  const pick = (optionId: string) => {
    const { value, close } = pickOption(property, dbs.row(row.id)?.values[property.id] ?? stored, optionId);
    write(value);
    if (property.type === 'multi_select') setQuery('');
    if (close) onDone();
  };
  const create = (name: string) => {
    const option = dbs.addOption(database.id, property.id, name, property.type === 'status' ? { statusGroup: 'todo' } : {});
    const live = dbs.database(database.id)?.properties.find((p) => p.id === property.id) ?? property;
    const { value, close } = pickOption(live, dbs.row(row.id)?.values[property.id] ?? stored, option.id);
    write(value);
    setQuery('');
    setHighlight(0);
    if (close) onDone();
  };
  const choose = (index: number) => {
    const option = entries.options[index];
    if (option) pick(option.id);
    else if (entries.create !== null) create(entries.create);
  };
  const unchoose = (optionId: string) => write(property.type === 'multi_select' ? chosenIds(stored).filter((id) => id !== optionId) : null);

  return (
    <div className="db-editor-options">
      <div className="db-editor-search">
        {chosen.map((o) => (
          <Tag key={o.id} name={o.name} color={o.color} onRemove={() => unchoose(o.id)}>
            {property.type === 'status' && <StatusDot group={statusGroupOf(property, o.id)?.id} />}
          </Tag>
        ))}
        <input
          ref={field}
          className="db-editor-query"
          aria-label={`Search or create an option for ${property.name}`}
          placeholder={chosen.length === 0 ? 'Search for an option…' : undefined}
          value={query}
          role="combobox"
          aria-expanded
          aria-controls={`db-options-${property.id}`}
          aria-activedescendant={active >= 0 ? `db-option-${property.id}-${active}` : undefined}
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
            } else if (e.key === 'Backspace' && query === '' && property.type === 'multi_select' && chosen.length > 0) {
              e.preventDefault();
              unchoose(chosen[chosen.length - 1]!.id);
            }
          }}
        />
      </div>
      <div className="db-editor-heading">{HEADINGS[property.type as keyof typeof HEADINGS]}</div>
      {count === 0 ? (
        <div className="db-editor-empty">Type to create an option</div>
      ) : (
        <div className="db-list" role="listbox" id={`db-options-${property.id}`} aria-label={property.name}>
          {entries.options.map((o, i) => (
            <div
              key={o.id}
              id={`db-option-${property.id}-${i}`}
              role="option"
              aria-selected={i === active}
              className={i === active ? 'db-list-item is-active' : 'db-list-item'}
              onMouseEnter={() => setHighlight(i)}
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => pick(o.id)}
            >
              <span className="db-list-label">
                <Tag name={o.name} color={o.color}>
                  {property.type === 'status' && <StatusDot group={statusGroupOf(property, o.id)?.id} />}
                </Tag>
              </span>
              <button
                type="button"
                className="db-list-action"
                aria-label={`Edit option ${o.name}`}
                onClick={(e) => {
                  e.stopPropagation();
                  const anchor = e.currentTarget;
                  setMenu((open) => (open?.option.id === o.id ? open : { option: o, anchor }));
                }}
              >
                <Ellipsis size={14} aria-hidden />
              </button>
            </div>
          ))}
          {entries.create !== null && (
            <div
              id={`db-option-${property.id}-${entries.options.length}`}
              role="option"
              aria-selected={active === entries.options.length}
              className={active === entries.options.length ? 'db-list-item is-active' : 'db-list-item'}
              onMouseEnter={() => setHighlight(entries.options.length)}
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => create(entries.create!)}
            >
              <span className="db-list-label">
                Create <Tag name={entries.create} color={entries.createColor} />
              </span>
            </div>
          )}
        </div>
      )}
      {menu && (
        <OptionMenu
          database={database}
          property={property}
          option={menu.option}
          anchor={menu.anchor}
          onClose={() => {
            setMenu(null);
            field.current?.focus();
          }}
        />
      )}
    </div>
  );
}
