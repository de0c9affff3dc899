import { useState, type DragEvent } from 'react';
import { ArrowUp, Ellipsis, GripVertical } from 'lucide-react';
import { Tag } from '../../cells';

/** The drag data type of an option line, carrying the option's id. */
export const OPTION_DRAG_TYPE = 'text/x-option';

/**
 * One option of a select, multi-select or status property: a grip to drag it by, its tag, a
 * button moving it up and one opening its option menu. Another line dropped on it takes its place.
 */
export function OptionLine({
  name,
  color,
  optionId,
  first,
  onMoveUp,
  onDropOption,
  onEdit,
}: {
  name: string;
  color: string;
  optionId: string;
  first: boolean;
  onMoveUp: () => void;
  onDropOption: (draggedId: string) => void;
  onEdit: (anchor: HTMLElement) => void;
}) {
  const [target, setTarget] = useState(false);
  const carries = (event: DragEvent) => event.dataTransfer.types.includes(OPTION_DRAG_TYPE);
  return (
    <div
      className={target ? 'prop-option is-drop-target' : 'prop-option'}
      draggable
      onDragStart={(event) => {
        event.dataTransfer.setData(OPTION_DRAG_TYPE, optionId);
        event.dataTransfer.effectAllowed = 'move';
      }}
      onDragOver={(event) => {
        if (!carries(event)) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = 'move';
        setTarget(true);
      }}
      onDragLeave={() => setTarget(false)}
      onDrop={(event) => {
        setTarget(false);
        const dragged = event.dataTransfer.getData(OPTION_DRAG_TYPE);
        if (!dragged) return;
        event.preventDefault();
        if (dragged !== optionId) onDropOption(dragged);
      }}
    >
      <GripVertical size={14} className="prop-grip" aria-hidden />
      <Tag name={name} color={color} />
      <span className="prop-option-tools">
        <button type="button" className="icon-button" aria-label={`Move ${name} up`} title="Move up" disabled={first} onClick={onMoveUp}>
          <ArrowUp size={14} aria-hidden />
        </button>
        <button
          type="button"
          className="icon-button"
          aria-label={`Edit option ${name}`}
          title="Edit option"
          aria-haspopup="dialog"
          onClick={(event) => onEdit(event.currentTarget)}
        >
          <Ellipsis size={14} aria-hidden />
        </button>
      </span>
    </div>
  );
}
