import type { RowRecord } from '../../values';

/**
 * A row's title that opens it: its icon (unless icons are off) and its title or "Untitled".
 * It is a button by role, not a <button>: a drag started on a real button never becomes a
 * drag of the card or entry around it.
 */
export function RowTitle({ row, showIcons, onOpen, className = 'db-row-title' }: { row: RowRecord; showIcons: boolean; onOpen: () => void; className?: string }) {
  return (
    <span
      role="button"
      tabIndex={0}
      className={className}
      onClick={onOpen}
      onKeyDown={(event) => {
        if (event.key !== 'Enter' && event.key !== ' ') return;
        event.preventDefault();
        onOpen();
      }}
    >
      {showIcons && row.icon && (
        <span className="db-row-icon" aria-hidden>
          {row.icon}
        </span>
      )}
      <span className={row.title ? 'db-row-name' : 'db-row-name is-untitled'}>{row.title || 'Untitled'}</span>
    </span>
  );
}
