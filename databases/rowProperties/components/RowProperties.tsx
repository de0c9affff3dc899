import { useId, useRef, useState, type MouseEvent } from 'react';
import { Plus } from 'lucide-react';
import type { PageRecord } from '../../../core/workspace';
import { useStore } from '../../../core/state';
import type { FormulaComputer } from '../../formulas';
import { isEmptyStored, type DatabaseRecord } from '../../schema';
import type { PropertyRecord, RowRecord } from '../../values';
import { PropertyMenu, PropertyTypeIcon, TypePicker } from '../../properties';
import { useDatabaseServices } from '../../frame';
import { CellEditor, CellValue, CheckboxCell, hasCellEditor } from '../../cells';
import '../../../assets/db-rowProperties.css';

type Open = { readonly propertyId: string; readonly anchor: HTMLElement };

/**
 * The property list at the top of a row's or template's page: every property but the title,
 * its name opening the property menu and its value the cell editor, and "Add a property".
 */
export function RowProperties({ page, readOnly }: { page: PageRecord; readOnly: boolean }) {
  const { dbs } = useDatabaseServices();
  useStore(dbs);
  const [menu, setMenu] = useState<Open | null>(null);
  const [editing, setEditing] = useState<Open | null>(null);
  const [picker, setPicker] = useState<HTMLElement | null>(null);
  const list = useRef<HTMLElement>(null);
  const row = dbs.row(page.id);
  const database = row ? dbs.database(row.databaseId) : undefined;
  if (!row || !database) return null;
  const computer = dbs.computer();
  const menuProperty = menu && database.properties.find((p) => p.id === menu.propertyId);
  const edited = editing && database.properties.find((p) => p.id === editing.propertyId);

  return (
    <section ref={list} className="db-row-properties" aria-label="Properties">
      {page.templateOf !== null && <TemplateBanner database={database} />}
      {database.properties
        .filter((p) => p.type !== 'title')
        .map((property) => (
          <PropertyLine
            key={property.id}
            database={database}
            row={row}
            property={property}
            computer={computer}
            readOnly={readOnly}
            onMenu={(anchor) => setMenu({ propertyId: property.id, anchor })}
            onEdit={(anchor) => setEditing({ propertyId: property.id, anchor })}
          />
        ))}
      {!readOnly && (
        <button type="button" className="db-text-button db-add-property" onClick={(e) => setPicker(e.currentTarget)}>
          <Plus size={14} aria-hidden />
          Add a property
        </button>
      )}
      {menu && menuProperty && <PropertyMenu database={database} property={menuProperty} anchor={menu.anchor} onClose={() => setMenu(null)} />}
      {editing && edited && <CellEditor database={database} row={row} property={edited} anchor={editing.anchor} onClose={() => setEditing(null)} />}
      {picker && (
        <TypePicker
          current={null}
          anchor={picker}
          onClose={() => setPicker(null)}
          onPick={(type) => {
            const added = dbs.addProperty(database.id, { type });
            setPicker(null);
            // Its menu opens at its name once the new line is drawn.
            requestAnimationFrame(() => {
              const line = list.current?.querySelector<HTMLElement>(`[data-property-id="${added.id}"] .db-prop-name`);
              if (line) setMenu({ propertyId: added.id, anchor: line });
            });
          }}
        />
      )}
    </section>
  );
}

function TemplateBanner({ database }: { database: DatabaseRecord }) {
  const { page, openPage } = useDatabaseServices();
  const label = database.name || page(database.hostPageId)?.title || 'Untitled';
  return (
    <div className="db-template-banner">
      You&apos;re editing a template in{' '}
      <a
        href={`#/page/${database.hostPageId}`}
        onClick={(e) => {
          e.preventDefault();
          openPage(database.hostPageId);
        }}
      >
        {label}
      </a>
      . New pages made from it get these properties and this content.
    </div>
  );
}

function PropertyLine({
  database,
  row,
  property,
  computer,
  readOnly,
  onMenu,
  onEdit,
}: {
  database: DatabaseRecord;
  row: RowRecord;
  property: PropertyRecord;
  computer: FormulaComputer;
  readOnly: boolean;
  onMenu: (anchor: HTMLElement) => void;
  onEdit: (anchor: HTMLElement) => void;
}) {
  const nameId = useId();
  const valueId = useId();
  const editable = !readOnly && hasCellEditor(property.type);
  const name = (
    <button id={nameId} type="button" className="db-prop-name" disabled={readOnly} aria-haspopup="dialog" onClick={(e) => onMenu(e.currentTarget)}>
      <PropertyTypeIcon type={property.type} />
      <span>{property.name}</span>
    </button>
  );
  if (property.type === 'checkbox') {
    return (
      <div className="db-prop-line" data-property-id={property.id}>
        {name}
        <div className="db-prop-value">
          <CheckboxCell row={row} property={property} disabled={readOnly} />
        </div>
      </div>
    );
  }
  const empty = property.type !== 'title' && hasCellEditor(property.type) && isEmptyStored(row.values[property.id]);
  const open = (e: MouseEvent<HTMLDivElement>) => {
    // Links, buttons and fields inside the value keep their own clicks.
    if ((e.target as Element).closest('a, button, input, select, textarea')) return;
    onEdit(e.currentTarget);
  };
  return (
    <div className="db-prop-line" data-property-id={property.id}>
      {name}
      <div
        id={valueId}
        className={editable ? 'db-prop-value is-editable' : 'db-prop-value'}
        role={editable ? 'button' : undefined}
        tabIndex={editable ? 0 : undefined}
        // Named by the property and then the value itself.
        aria-labelledby={editable ? `${nameId} ${valueId}` : undefined}
        onClick={editable ? open : undefined}
        onKeyDown={
          editable
            ? (e) => {
                if (e.key === 'Enter' && e.target === e.currentTarget) {
                  e.preventDefault();
                  onEdit(e.currentTarget);
                }
              }
            : undefined
        }
      >
        {empty ? <span className="db-prop-empty">Empty</span> : <CellValue database={database} row={row} property={property} computer={computer} />}
      </div>
    </div>
  );
}
