import { useState } from 'react';
import type { MapNode } from '../../model';
import { linkedToast, pageChoices } from '../ideaLinks';
import type { PanelServices } from './PanelServices';

/** An idea's links to workspace pages: each opens the page, and a search links another. */
export function LinkedPagesField({ node, services }: { node: MapNode; services: PanelServices }) {
  const { actions, editable } = services;
  const [query, setQuery] = useState<string | null>(null);
  const setLinks = (ids: readonly string[]) => actions.store.updateNode(node.id, { linkedPageIds: [...ids] });
  const choices = query === null ? [] : pageChoices(services.searchPages(query), node);
  const link = (id: string, title: string) => {
    setLinks([...node.linkedPageIds, id]);
    setQuery(null);
    actions.services.toast(linkedToast(title));
  };
  if (!editable && node.linkedPageIds.length === 0) return null;
  return (
    <div className="nm-panel-row">
      <span className="nm-panel-label">Linked pages</span>
      {node.linkedPageIds.length > 0 && (
        <ul className="nm-resources" aria-label="Linked pages">
          {node.linkedPageIds.map((pageId) => {
            const page = services.page(pageId);
            return (
              <li key={pageId}>
                {page ? (
                  <button type="button" className="nm-resource" onClick={() => services.openPage(pageId)}>
                    <span aria-hidden="true">{page.icon ?? '📄'}</span> {page.title || 'Untitled'}
                  </button>
                ) : (
                  <span className="nm-resource missing">Missing page</span>
                )}
                {editable && (
                  <button
                    type="button"
                    className="nm-resource-remove"
                    aria-label={`Unlink ${page ? page.title || 'Untitled' : 'missing page'}`}
                    onClick={() => setLinks(node.linkedPageIds.filter((id) => id !== pageId))}
                  >
                    ×
                  </button>
                )}
              </li>
            );
          })}
        </ul>
      )}
      {editable && query === null && (
        <button type="button" className="nm-tool nm-resource-add" onClick={() => setQuery('')}>
          Link a workspace page
        </button>
      )}
      {editable && query !== null && (
        <div className="nm-page-search">
          <input
            type="search"
            className="nm-field"
            aria-label="Search pages"
            placeholder="Search pages…"
            autoFocus
            value={query}
            onChange={(e) => setQuery(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === 'Escape') {
                e.stopPropagation();
                setQuery(null);
              } else if (e.key === 'Enter' && choices[0]) {
                e.preventDefault();
                link(choices[0].id, choices[0].title);
              }
            }}
            onBlur={(e) => {
              // Choosing a result moves focus onto it; leaving the search altogether closes it.
              if (!e.currentTarget.parentElement?.contains(e.relatedTarget as Node | null)) setQuery(null);
            }}
          />
          {choices.length === 0 ? (
            <p className="nm-panel-hint">No matching pages</p>
          ) : (
            <ul className="nm-resources" aria-label="Matching pages">
              {choices.map((page) => (
                <li key={page.id}>
                  <button type="button" className="nm-resource" onClick={() => link(page.id, page.title)}>
                    <span aria-hidden="true">{page.icon ?? '📄'}</span> {page.title || 'Untitled'}
                  </button>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
    </div>
  );
}
