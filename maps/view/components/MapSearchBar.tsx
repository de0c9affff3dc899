import { useEffect, useRef } from 'react';

/** The in-map search field with its match counter. */
export function MapSearchBar({
  query,
  onQuery,
  current,
  count,
  onStep,
  onClose,
}: {
  query: string;
  onQuery: (query: string) => void;
  current: number;
  count: number;
  onStep: (step: 1 | -1) => void;
  onClose: () => void;
}) {
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => field.current?.focus(), []);
  return (
    <div className="nm-search" role="search">
      <input
        ref={field}
        aria-label="Search ideas"
        placeholder="Search ideas, tags and notes"
        value={query}
        onChange={(e) => onQuery(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter') {
            e.preventDefault();
            onStep(e.shiftKey ? -1 : 1);
          } else if (e.key === 'Escape') {
            e.preventDefault();
            onClose();
          }
        }}
      />
      {query.trim() !== '' && <span className="nm-search-count">{count === 0 ? 'No matches' : `${current + 1} of ${count}`}</span>}
      <button type="button" className="nm-tool" aria-label="Close search" onClick={onClose}>
        ×
      </button>
    </div>
  );
}

const ROWS: readonly [string, string][] = [
  ['Add a child idea', 'Tab'],
  ['Add a sibling idea', 'Enter'],
  ['Rename', 'F2 or start typing'],
  ['Open the notes page', 'Double-click · ⌘/Ctrl Enter'],
  ['Delete (asks for branches)', 'Delete / Backspace'],
  ['Undo / redo', '⌘/Ctrl Z · ⇧⌘/Ctrl Z'],
  ['Search', '⌘/Ctrl F'],
  ['Duplicate', '⌘/Ctrl D'],
  ['Collapse / expand branch', '⌘/Ctrl .'],
  ['Move between connected ideas', 'Arrow keys'],
  ['Move selected ideas', 'Alt + arrows'],
  ['Pan', 'Space + drag · scroll'],
  ['Zoom', '⌘/Ctrl scroll · pinch · + / −'],
  ['Fit to screen · fit selection', '⇧1 · ⇧2'],
  ['New idea here', 'Double-click empty space'],
  ['Link two ideas', 'Drag from the gold dot'],
  ['Make another idea the parent', 'Alt + drag onto it'],
  ['Select several', 'Shift-click · Shift-drag'],
];

/** The rows of the shortcuts dialog. */
export function ShortcutRows() {
  return (
    <table className="nm-shortcuts">
      <tbody>
        {ROWS.map(([action, keys]) => (
          <tr key={action}>
            <td>{action}</td>
            <td>
              <kbd>{keys}</kbd>
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
