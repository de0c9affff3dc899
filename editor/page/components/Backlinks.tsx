import { useDeferredValue, useState } from 'react';
import { useApp } from '../../../core/app/components/AppContext';
import { pageRoute } from '../../../core/routes';

/** Below a page: how many other pages link to it, opening into the list of them. */
export function Backlinks({ pageId }: { readonly pageId: string }) {
  const app = useApp();
  const [open, setOpen] = useState(false);
  // Looking through every page, the count comes just after the page is first drawn.
  const countedId = useDeferredValue<string | null>(pageId, null);
  const pages = countedId === null ? [] : app.store.backlinks(countedId);
  if (pages.length === 0) return null;
  return (
    <section className="backlinks" aria-label="Backlinks">
      <button type="button" className="backlinks-toggle" aria-expanded={open} onClick={() => setOpen(!open)}>
        {pages.length} {pages.length === 1 ? 'backlink' : 'backlinks'}
      </button>
      {open && (
        <ul className="backlinks-list">
          {pages.map((page) => (
            <li key={page.id}>
              <a href={pageRoute(page.id)}>
                <span className="backlink-icon">{page.icon ?? '📄'}</span>
                {page.title || 'Untitled'}
              </a>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
