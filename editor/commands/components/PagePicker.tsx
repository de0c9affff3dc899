import { useMemo, useState } from 'react';
import { FileText } from 'lucide-react';
import type { EditorHost, PageSummary } from '../../../core/app';

/** What the page picker is opened with. */
export interface PagePickerProps {
  readonly host: EditorHost;
  /** "Link to page" or "Move to": the dialog's title and the start of its placeholder. */
  readonly title: string;
  readonly exclude: readonly string[];
  readonly onPick: (page: PageSummary) => void;
  readonly onClose: () => void;
}

const titleOf = (page: PageSummary): string => page.title || 'Untitled';

/** A dialog that finds a page by its title: up to 30 matches with their place in the page tree. */
export function PagePicker({ host, title, exclude, onPick, onClose }: PagePickerProps) {
  const [query, setQuery] = useState('');
  const [active, setActive] = useState(0);
  const pages = useMemo(() => host.searchPages(query, 30).filter((page) => !exclude.includes(page.id)), [host, query, exclude]);
  const pick = (page: PageSummary | undefined) => {
    if (!page) return;
    onClose();
    onPick(page);
  };
  return (
    <div className="editor-dialog-backdrop" onMouseDown={(event) => event.target === event.currentTarget && onClose()}>
      <div className="editor-dialog page-picker" role="dialog" aria-label={title}>
        <input
          className="editor-field"
          autoFocus
          placeholder={`${title}…`}
          aria-label={title}
          value={query}
          onChange={(event) => {
            setQuery(event.target.value);
            setActive(0);
          }}
          onKeyDown={(event) => {
            if (event.key === 'Escape') onClose();
            else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
              event.preventDefault();
              if (pages.length > 0) setActive((active + (event.key === 'ArrowDown' ? 1 : pages.length - 1)) % pages.length);
            } else if (event.key === 'Enter') {
              event.preventDefault();
              pick(pages[active]);
            }
          }}
        />
        <div role="listbox" aria-label={title} className="page-picker-list">
          {pages.length === 0 && <div className="editor-menu-empty">No pages found</div>}
          {pages.map((page, index) => (
            <div
              key={page.id}
              role="option"
              aria-selected={index === active}
              className={index === active ? 'editor-menu-row is-active' : 'editor-menu-row'}
              onMouseEnter={() => setActive(index)}
              onMouseDown={(event) => {
                event.preventDefault();
                pick(page);
              }}
            >
              <span className="editor-menu-icon">{page.icon ?? <FileText size={16} aria-hidden="true" />}</span>
              <span className="editor-menu-text">
                <span>{titleOf(page)}</span>
                <span className="editor-menu-note">{host.ancestors(page.id).map(titleOf).join(' / ')}</span>
              </span>
            </div>
          ))}
        </div>
      </div>
    </div>
  );
}
