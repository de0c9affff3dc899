import type { RowRecord } from '../../values';

/** A row's title as a button that opens it: its icon (unless icons are off) and its title or "Untitled". */
export function RowTitle({ row, showIcons, onOpen, className = 'db-row-title' }: { row: RowRecord; showIcons: boolean; onOpen: () => void; className?: string }) {
  return (
    <button type="button" className={className} onClick={onOpen}>
      {showIcons && row.icon && (
        <span className="db-row-icon" aria-hidden>
          {row.icon}
        </span>
      )}
      <span className={row.title ? 'db-row-name' : 'db-row-name is-untitled'}>{row.title || 'Untitled'}</span>
    </button>
  );
}
