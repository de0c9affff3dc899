import { useRef } from 'react';
import { Plus } from 'lucide-react';
import '../../../assets/db-card.css';
import '../../../assets/db-gallery.css';
import { Card, GroupLabel, gridRows, RowMenu, useWidth, WindowedList } from '../../card';
import { moveDroppedRow, type RowDragPayload } from '../../table';
import { useDatabaseServices, type LayoutProps } from '../../frame';
import { CARD_SIZES, galleryColumns, galleryGroups, reservesPreview } from '../../layouts';
import { valuesForNewRowIn, type Group } from '../../query';
import type { RowRecord } from '../../values';

// Before the first measurement: the width of a page's text column.
const UNMEASURED_WIDTH = 640;

type Cell = { readonly kind: 'card'; readonly row: RowRecord } | { readonly kind: 'new' };
type Item = { readonly kind: 'heading'; readonly key: string; readonly group: Group } | { readonly kind: 'cards'; readonly key: string; readonly cells: readonly Cell[]; readonly group?: Group };

/** The gallery layout: grids of cards sized by the view, one per shown group; only rows of cards near the screen are drawn. */
export function GalleryView(props: LayoutProps) {
  const { store, database, view, result, computer, editable, manualOrder, openRow, newRow } = props;
  const { toasts } = useDatabaseServices();
  const ref = useRef<HTMLDivElement>(null);
  const columns = galleryColumns(useWidth(ref) ?? UNMEASURED_WIDTH, view.cardSize);
  const groupProperty = view.groupBy ? database.properties.find((p) => p.id === view.groupBy?.propertyId) : undefined;
  const reserve = reservesPreview('gallery', view, result.rows);
  const items: Item[] = [];
  const grid = (rows: readonly RowRecord[], group: Group | undefined) => {
    const cells: Cell[] = rows.map((row) => ({ kind: 'card', row }));
    if (editable) cells.push({ kind: 'new' });
    gridRows(cells, columns).forEach((line, i) => items.push({ kind: 'cards', key: `${group?.key ?? ''}:${i}`, cells: line, ...(group ? { group } : {}) }));
  };
  if (result.groups) {
    for (const group of galleryGroups(result.groups)) {
      items.push({ kind: 'heading', key: `g:${group.key}`, group });
      grid(group.rows, group);
    }
  } else {
    grid(result.rows, undefined);
  }
  const newRowIn = (group: Group | undefined) => newRow({ values: group && groupProperty ? valuesForNewRowIn([{ property: groupProperty, key: group.key }]) : {} });
  const dropOn = (row: RowRecord, group: Group | undefined) => (payload: RowDragPayload, side: 'before' | 'after') =>
    moveDroppedRow(store, toasts, payload, {
      groupProperty: groupProperty?.id ?? null,
      groupKey: group?.key ?? null,
      manual: manualOrder,
      ...(side === 'before' ? { beforeId: row.id } : { afterId: row.id }),
    });
  const estimate = CARD_SIZES[view.cardSize].preview + 96;
  return (
    <div ref={ref} className={`db-gallery size-${view.cardSize}`}>
      <WindowedList items={items} keyOf={(item) => item.key} estimate={estimate}>
        {(item) =>
          item.kind === 'heading' ? (
            <div className="db-gallery-heading">
              <GroupLabel label={item.group.label} color={item.group.color} />
              <span className="db-count">{item.group.rows.length}</span>
            </div>
          ) : (
            <div className="db-gallery-row" style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` }}>
              {item.cells.map((cell) =>
                cell.kind === 'new' ? (
                  <button key="new" type="button" className="db-gallery-new" onClick={() => newRowIn(item.group)}>
                    <Plus size={14} aria-hidden /> New page
                  </button>
                ) : (
                  <Card
                    key={cell.row.id}
                    database={database}
                    view={view}
                    row={cell.row}
                    computer={computer}
                    editable={editable}
                    reserve={reserve}
                    groupKey={item.group?.key}
                    onOpen={() => openRow(cell.row.id)}
                    onDropRow={dropOn(cell.row, item.group)}
                    menu={(close) => <RowMenu row={cell.row} onOpen={() => openRow(cell.row.id)} onClose={close} />}
                  />
                ),
              )}
            </div>
          )
        }
      </WindowedList>
    </div>
  );
}
