import type { ReactNode } from 'react';
import {
  ArrowDown, ArrowLeftToLine, ArrowRightToLine, ArrowUp, EyeOff, ListFilter, Snowflake, WrapText,
} from 'lucide-react';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import type { PropertyRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { placeColumn, propertyBefore } from '../columns';

/** One action of the property menu: an icon and a label. */
export function MenuAction({ icon, danger, onClick, children }: { icon: ReactNode; danger?: boolean; onClick: () => void; children: string }) {
  return (
    <button type="button" className={danger ? 'menu-item is-danger' : 'menu-item'} onClick={onClick}>
      {icon}
      <span className="menu-label">{children}</span>
    </button>
  );
}

/**
 * What the property menu does to the view it was opened from: sorting by the property, filtering
 * on it and, in a table, freezing, wrapping, inserting columns beside it and hiding it. Each
 * action ends the menu, through `finish`, which first stores a pending rename.
 */
export function ViewActions({
  database,
  property,
  view,
  onFilter,
  finish,
}: {
  database: DatabaseRecord;
  property: PropertyRecord;
  view: ViewRecord;
  onFilter?: (propertyId: string) => void;
  finish: (action: () => void) => void;
}) {
  const { dbs } = useDatabaseServices();
  const title = property.type === 'title';
  const table = view.type === 'table';
  const update = (patch: Partial<ViewRecord>) => dbs.updateView(database.id, view.id, patch);
  const sort = (direction: 'asc' | 'desc') => finish(() => update({ sorts: [{ propertyId: property.id, direction }] }));
  const insert = (side: 'left' | 'right') =>
    finish(() => {
      const afterId = side === 'left' ? propertyBefore(database.properties, property.id) : property.id;
      const added = dbs.addProperty(database.id, { type: 'text', afterId, viewId: view.id });
      const shown = dbs.view(database.id, view.id)?.visible ?? [];
      const placed = placeColumn(shown, added.id, property.id, side);
      if (placed.join() !== shown.join()) update({ visible: placed });
    });
  const size = 14;
  return (
    <div className="prop-actions" role="group" aria-label="View actions">
      <MenuAction icon={<ArrowUp size={size} aria-hidden />} onClick={() => sort('asc')}>
        Sort ascending
      </MenuAction>
      <MenuAction icon={<ArrowDown size={size} aria-hidden />} onClick={() => sort('desc')}>
        Sort descending
      </MenuAction>
      {onFilter && property.type !== 'button' && (
        <MenuAction icon={<ListFilter size={size} aria-hidden />} onClick={() => finish(() => onFilter(property.id))}>
          Filter
        </MenuAction>
      )}
      {table && title && (
        <MenuAction icon={<Snowflake size={size} aria-hidden />} onClick={() => finish(() => update({ freezeFirst: !view.freezeFirst }))}>
          {view.freezeFirst ? 'Unfreeze column' : 'Freeze column'}
        </MenuAction>
      )}
      {table && (
        <MenuAction icon={<WrapText size={size} aria-hidden />} onClick={() => finish(() => update({ wrap: !view.wrap }))}>
          {view.wrap ? "Don't wrap text" : 'Wrap text'}
        </MenuAction>
      )}
      {table && !title && (
        <MenuAction icon={<ArrowLeftToLine size={size} aria-hidden />} onClick={() => insert('left')}>
          Insert left
        </MenuAction>
      )}
      {table && (
        <MenuAction icon={<ArrowRightToLine size={size} aria-hidden />} onClick={() => insert('right')}>
          Insert right
        </MenuAction>
      )}
      {table && !title && view.visible.includes(property.id) && (
        <MenuAction
          icon={<EyeOff size={size} aria-hidden />}
          onClick={() => finish(() => update({ visible: view.visible.filter((id) => id !== property.id) }))}
        >
          Hide in view
        </MenuAction>
      )}
    </div>
  );
}
