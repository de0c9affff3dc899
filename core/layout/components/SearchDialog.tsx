import { useEffect, useState, type KeyboardEvent } from 'react';
import { Database, FileText, Plus } from 'lucide-react';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { navigate, pageRoute } from '../../routes';
import { useRoute } from '../../routes/components/useRoute';
import { localeSetting } from '../../settings';
import { useServices, useSettings, type DialogViewProps } from '../../services';
import { Dialog, relativeTime, useNow } from '../../ui';
import { useStore } from '../../state';
import { DIALOG_LIMIT, highlightRuns, inPageChoices, resultsHeader, type SearchOptions, type SearchSort } from '../../../search';

const EDITED: readonly [string, number | null][] = [
  ['Edited any time', null],
  ['Edited today', 1],
  ['Past week', 7],
  ['Past month', 30],
  ['Past year', 365],
];

const SORTS: readonly [string, SearchSort][] = [
  ['Best match', 'relevance'],
  ['Last edited: newest', 'edited_desc'],
  ['Last edited: oldest', 'edited_asc'],
  ['Created: newest', 'created_desc'],
];

function Marked({ text, terms }: { text: string; terms: readonly string[] }) {
  return (
    <>
      {highlightRuns(text, terms).map((run, i) => (run.marked ? <mark key={i}>{run.text}</mark> : run.text))}
    </>
  );
}

/** The search dialog: full-text search, or in "quick" mode the quick switcher over titles. */
export function SearchDialog({ request }: DialogViewProps<'search'>) {
  const app = useApp();
  useWorkspaceVersion();
  const { dialogs } = useServices();
  const prefs = useSettings();
  const route = useRoute();
  const now = useNow(30_000);
  const [query, setQuery] = useState('');
  const [options, setOptions] = useState<SearchOptions>({ titleOnly: request.mode === 'quick', sort: 'relevance' });
  const [highlight, setHighlight] = useState(0);
  // The index counts its texts and back-fill, so hits and the header follow them.
  useStore(app.index);
  // Opened before the background loaded the index, the dialog loads it; the hits follow.
  useEffect(() => void app.loadIndex(), [app]);
  const pending = app.index.pending();

  const hits = app.index.search(query, options, DIALOG_LIMIT);
  const text = query.trim();
  const rows = hits.length + (text === '' ? 0 : 1);
  const current = Math.min(highlight, Math.max(0, rows - 1));
  const name = app.store.name;
  const change = (patch: Partial<SearchOptions>) => {
    setOptions({ ...options, ...patch });
    setHighlight(0);
  };
  const open = (pageId: string) => {
    dialogs.close();
    navigate(pageRoute(pageId));
  };
  const choose = (index: number) => {
    const hit = hits[index];
    if (hit) open(hit.page.id);
    else if (text !== '') open(app.createPage(null, text));
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'ArrowDown' && rows > 0) setHighlight((current + 1) % rows);
    else if (event.key === 'ArrowUp' && rows > 0) setHighlight((current - 1 + rows) % rows);
    else if (event.key === 'Enter') choose(current);
    else return;
    event.preventDefault();
  };
  const filtered = options.editedWithin != null || options.createdBy != null || options.inPage != null;
  const places = inPageChoices(app.store, route.name === 'page' ? route.id : null);

  return (
    <Dialog title={request.mode === 'quick' ? 'Quick find' : 'Search'} className="search-dialog" onClose={dialogs.close}>
      <input
        className="text-field"
        aria-label="Search pages"
        placeholder={options.titleOnly ? `Find a page in ${name}…` : `Search ${name}…`}
        value={query}
        autoFocus
        role="combobox"
        aria-expanded="true"
        aria-controls="search-results"
        aria-activedescendant={rows > 0 ? `search-option-${current}` : undefined}
        onChange={(event) => {
          setQuery(event.target.value);
          setHighlight(0);
        }}
        onKeyDown={onKeyDown}
      />
      <div className="search-filters" role="group" aria-label="Filters">
        <label className={options.titleOnly ? 'chip is-active' : 'chip'}>
          <input type="checkbox" checked={options.titleOnly ?? false} onChange={(event) => change({ titleOnly: event.target.checked })} />
          Titles only
        </label>
        <select
          className={options.editedWithin != null ? 'chip is-active' : 'chip'}
          aria-label="Last edited"
          value={String(options.editedWithin ?? '')}
          onChange={(event) => change({ editedWithin: event.target.value === '' ? null : Number(event.target.value) })}
        >
          {EDITED.map(([label, days]) => (
            <option key={label} value={days ?? ''}>
              {label}
            </option>
          ))}
        </select>
        <select
          className={options.createdBy != null ? 'chip is-active' : 'chip'}
          aria-label="Created by"
          value={options.createdBy ?? ''}
          onChange={(event) => change({ createdBy: event.target.value === '' ? null : event.target.value })}
        >
          <option value="">Created by anyone</option>
          <option value={app.store.actor}>Created by me</option>
        </select>
        <select
          className={options.inPage != null ? 'chip is-active' : 'chip'}
          aria-label="In page"
          value={options.inPage ?? ''}
          onChange={(event) => change({ inPage: event.target.value === '' ? null : event.target.value })}
        >
          <option value="">In any page</option>
          {places.map((page) => (
            <option key={page.id} value={page.id}>
              In {page.title || 'Untitled'}
            </option>
          ))}
        </select>
        <select
          className={options.sort !== 'relevance' ? 'chip is-active' : 'chip'}
          aria-label="Sort"
          value={options.sort ?? 'relevance'}
          onChange={(event) => change({ sort: event.target.value as SearchSort })}
        >
          {SORTS.map(([label, sort]) => (
            <option key={sort} value={sort}>
              {label}
            </option>
          ))}
        </select>
        {filtered && (
          <button type="button" className="chip-clear" onClick={() => change({ editedWithin: null, createdBy: null, inPage: null })}>
            Clear filters
          </button>
        )}
      </div>
      <div className="search-header muted">{resultsHeader(hits.length, text !== '', pending, options.titleOnly ?? false)}</div>
      {hits.length === 0 && <p className="search-empty muted">{text === '' ? 'No pages yet' : 'No matching pages'}</p>}
      <ul className="picker-list search-results" role="listbox" id="search-results" aria-label="Results">
        {hits.map(({ page, terms, snippet }, index) => (
          <li
            key={page.id}
            id={`search-option-${index}`}
            role="option"
            aria-selected={index === current}
            className={index === current ? 'picker-option is-highlighted' : 'picker-option'}
            onMouseEnter={() => setHighlight(index)}
            onClick={() => choose(index)}
          >
            <span className="picker-icon" aria-hidden>
              {page.icon ?? (page.databaseId !== null ? <Database size={15} /> : <FileText size={15} />)}
            </span>
            <span className="picker-text">
              <span className="picker-title">
                <Marked text={page.title || 'Untitled'} terms={terms} />
              </span>
              {snippet && (
                <span className="search-snippet">
                  <Marked text={snippet} terms={terms} />
                </span>
              )}
              <span className="picker-path muted">
                {[...app.store.ancestors(page.id).map((ancestor) => ancestor.title || 'Untitled')].join(' / ')}
              </span>
            </span>
            <span className="search-time muted">{relativeTime(page.updatedAt, now, localeSetting(prefs))}</span>
          </li>
        ))}
        {text !== '' && (
          <li
            id={`search-option-${hits.length}`}
            role="option"
            aria-selected={current === hits.length}
            className={current === hits.length ? 'picker-option is-highlighted' : 'picker-option'}
            onMouseEnter={() => setHighlight(hits.length)}
            onClick={() => choose(hits.length)}
          >
            <span className="picker-icon" aria-hidden>
              <Plus size={15} />
            </span>
            <span className="picker-title">New page “{text}”</span>
          </li>
        )}
      </ul>
    </Dialog>
  );
}
