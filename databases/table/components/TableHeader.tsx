import { useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { Plus } from 'lucide-react';
import { PropertyTypeIcon } from '../../properties';
import { COLUMN_DRAG_TYPE } from '../rowDrag';
import { resizedWidth, type TableColumn } from '../columns';

/** What the header tells the table. */
export interface HeaderActions {
  openMenu(propertyId: string, anchor: HTMLElement): void;
  /** Stores a finished resize. */
  resize(propertyId: string, width: number): void;
  /** Drops one column's header on another's. */
  reorder(draggedId: string, targetId: string): void;
  addColumn(anchor: HTMLElement): void;
}

/** The header line: one header per column with its resize handle, then the "+" button. */
export function TableHeader({
  columns,
  editable,
  actions,
  onLiveWidth,
}: {
  columns: readonly TableColumn[];
  editable: boolean;
  actions: HeaderActions;
  /** Reports the width while a resize is under way, and null once it ends. */
  onLiveWidth: (live: { propertyId: string; width: number } | null) => void;
}) {
  const [dragging, setDragging] = useState<string | null>(null);
  const [dropOn, setDropOn] = useState<string | null>(null);
  const resizing = useRef<{ propertyId: string; startX: number; startWidth: number; width: number } | null>(null);

  const startResize = (event: ReactPointerEvent<HTMLElement>, column: TableColumn) => {
    event.preventDefault();
    event.stopPropagation();
    event.currentTarget.setPointerCapture(event.pointerId);
    resizing.current = { propertyId: column.property.id, startX: event.clientX, startWidth: column.width, width: column.width };
  };
  const moveResize = (event: ReactPointerEvent<HTMLElement>) => {
    const live = resizing.current;
    if (!live) return;
    live.width = resizedWidth(live.startWidth, event.clientX - live.startX);
    onLiveWidth({ propertyId: live.propertyId, width: live.width });
  };
  const endResize = () => {
    const live = resizing.current;
    resizing.current = null;
    if (!live) return;
    onLiveWidth(null);
    if (Math.round(live.width) !== Math.round(live.startWidth)) actions.resize(live.propertyId, Math.round(live.width));
  };

  return (
    <div className="db-table-head" role="row" aria-rowindex={1}>
      <div className="db-table-handle-head" role="presentation" />
      {columns.map((column, index) => {
        const { property } = column;
        const isTitle = property.type === 'title';
        const movable = editable && !isTitle;
        const classes = ['db-table-header'];
        if (isTitle) classes.push('is-title');
        if (dragging === property.id) classes.push('is-dragging');
        if (dropOn === property.id) classes.push('is-drop-target');
        return (
          <div
            key={property.id}
            className={classes.join(' ')}
            role="columnheader"
            aria-colindex={index + 1}
            data-col-id={property.id}
            style={{ width: column.width }}
            draggable={movable}
            onDragStart={(event) => {
              if (!movable) return;
              event.dataTransfer.setData(COLUMN_DRAG_TYPE, property.id);
              event.dataTransfer.effectAllowed = 'move';
              setDragging(property.id);
            }}
            onDragEnd={() => {
              setDragging(null);
              setDropOn(null);
            }}
            onDragOver={(event) => {
              if (isTitle || !editable || !event.dataTransfer.types.includes(COLUMN_DRAG_TYPE)) return;
              event.preventDefault();
              event.dataTransfer.dropEffect = 'move';
              setDropOn(property.id);
            }}
            onDragLeave={() => setDropOn((current) => (current === property.id ? null : current))}
            onDrop={(event) => {
              setDropOn(null);
              const dragged = event.dataTransfer.getData(COLUMN_DRAG_TYPE);
              if (isTitle || !dragged) return;
              event.preventDefault();
              actions.reorder(dragged, property.id);
            }}
          >
            <button
              type="button"
              className="db-table-header-button"
              disabled={!editable}
              title={property.description || property.name}
              onClick={(event) => actions.openMenu(property.id, event.currentTarget.parentElement as HTMLElement)}
            >
              <PropertyTypeIcon type={property.type} />
              <span className="db-table-header-name">{property.name}</span>
            </button>
            {editable && (
              <span
                className="db-table-resize"
                role="separator"
                aria-orientation="vertical"
                aria-label={`Resize ${property.name}`}
                onPointerDown={(event) => startResize(event, column)}
                onPointerMove={moveResize}
                onPointerUp={endResize}
                onPointerCancel={endResize}
                onDragStart={(event) => event.preventDefault()}
              />
            )}
          </div>
        );
      })}
      <div className="db-table-add-head" role="presentation">
        {editable && (
          <button type="button" className="db-table-add-column" aria-label="Add a property" title="Add a property" onClick={(e) => actions.addColumn(e.currentTarget)}>
            <Plus size={14} aria-hidden />
          </button>
        )}
      </div>
    </div>
  );
}
