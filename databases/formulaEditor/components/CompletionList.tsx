import type { Completion } from '../../formulas';
import { COMPLETION_MARKS } from '../completion';

/** The id of a suggestion's element, for the field's active descendant. */
export function optionId(listId: string, index: number): string {
  return `${listId}-${index}`;
}

/** The open list of suggestions: hovering highlights one, a click inserts it. */
export function CompletionList({
  id,
  items,
  active,
  onHover,
  onPick,
}: {
  id: string;
  items: readonly Completion[];
  active: number;
  onHover: (index: number) => void;
  onPick: (item: Completion) => void;
}) {
  return (
    <ul
      id={id}
      className="fx-suggestions"
      role="listbox"
      aria-label="Suggestions"
    >
      {items.map((item, i) => (
        <li
          key={`${item.kind}:${item.label}`}
          id={optionId(id, i)}
          role="option"
          aria-selected={i === active}
          className={i === active ? 'fx-suggestion is-active' : 'fx-suggestion'}
          ref={i === active ? (el) => el?.scrollIntoView?.({ block: 'nearest' }) : undefined}
          // The field keeps the focus and its cursor.
          onMouseDown={(event) => event.preventDefault()}
          onMouseEnter={() => onHover(i)}
          onClick={() => onPick(item)}
        >
          <span
            className="fx-mark"
            aria-hidden
          >
            {COMPLETION_MARKS[item.kind]}
          </span>
          <span className="fx-suggestion-label">{item.label}</span>
        </li>
      ))}
    </ul>
  );
}
