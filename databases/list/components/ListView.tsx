import { useState } from 'react';
import { ChevronDown, ChevronRight, Plus } from 'lucide-react';
import '../../../assets/db-card.css';
import '../../../assets/db-list.css';
import { GroupLabel, WindowedList } from '../../card';
import { moveDroppedRow, type RowDragPayload } from '../../table';
import { useDatabaseServices, type LayoutProps } from '../../frame';
import type { Group } from '../../query';
import type { RowRecord } from '../../values';
import { ListLine } from './ListLine';

type Item = { readonly kind: 'heading'; readonly key: string; readonly group: Group } | { readonly kind: 'line'; readonly key: string; readonly row: RowRecord; readonly group?: Group };

/** The list layout: one line per row, under collapsible group headings when grouped; only lines near the screen are drawn. */
export function ListView(props: LayoutProps) {
  const { store, database, view, result, editable, manualOrder, newRow } = props;
  const { toasts } = useDatabaseServices();
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(() => new Set());
  const groupProperty = view.groupBy ? database.properties.find((p) => p.id === view.groupBy?.propertyId) : undefined;
  const items: Item[] = [];
  if (result.groups) {
    for (const group of result.groups) {
      if (group.hidden) continue;
      items.push({ kind: 'heading', key: `g:${group.key}`, group });
      if (!collapsed.has(group.key)) for (const row of group.rows) items.push({ kind: 'line', key: `${group.key}:${row.id}`, row, group });
    }
  } else {
    for (const row of result.rows) items.push({ kind: 'line', key: row.id, row });
  }
  const toggle = (key: string) =>
    setCollapsed((old) => {
      const next = new Set(old);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  const dropOn = (row: RowRecord, group: Group | undefined) => (payload: RowDragPayload, side: 'before' | 'after') =>
    moveDroppedRow(store, toasts, payload, {
      groupProperty: groupProperty?.id ?? null,
      groupKey: group?.key ?? null,
      manual: manualOrder,
      ...(side === 'before' ? { beforeId: row.id } : { afterId: row.id }),
    });
  return (
    <div className="db-list">
      <WindowedList items={items} keyOf={(item) => item.key} estimate={36}>
        {(item) =>
          item.kind === 'heading' ? (
            <div className="db-list-heading">
              <button
                type="button"
                className="db-collapse"
                aria-label={`${collapsed.has(item.group.key) ? 'Expand' : 'Collapse'} ${item.group.label}`}
                aria-expanded={!collapsed.has(item.group.key)}
                onClick={() => toggle(item.group.key)}
              >
                {collapsed.has(item.group.key) ? <ChevronRight size={14} /> : <ChevronDown size={14} />}
              </button>
              <GroupLabel label={item.group.label} color={item.group.color} />
              <span className="db-count">{item.group.rows.length}</span>
            </div>
          ) : (
            <ListLine layout={props} row={item.row} groupKey={item.group?.key} onDropRow={dropOn(item.row, item.group)} />
          )
        }
      </WindowedList>
      {editable && (
        <button type="button" className="db-new-row" onClick={() => newRow({})}>
          <Plus size={14} aria-hidden /> New page
        </button>
      )}
    </div>
  );
}
