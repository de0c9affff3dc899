import { useState } from 'react';
import { Database } from 'lucide-react';
import { useStore } from '../../../core/state';
import { useDatabaseServices } from '../../frame';
import { matchingDatabases } from '../frameState';

/** Chooses the database a linked view shows. */
export function LinkedSourcePicker({ viewSet, onPick }: { viewSet: string; onPick: (databaseId: string) => void }) {
  const { dbs, page } = useDatabaseServices();
  useStore(dbs);
  const [query, setQuery] = useState('');
  const all = dbs.databases();
  const shown = matchingDatabases(all, query);
  return (
    <div className="db-source-picker">
      <div className="db-source-heading">Linked view: choose a data source</div>
      <input
        className="db-source-search"
        aria-label="Search databases…"
        placeholder="Search databases…"
        value={query}
        onChange={(event) => setQuery(event.target.value)}
      />
      {all.length === 0 ? (
        <p className="db-muted">No databases yet. Add one with /table.</p>
      ) : shown.length === 0 ? (
        <p className="db-muted">No matching databases</p>
      ) : (
        <ul className="db-source-list">
          {shown.map((db) => (
            <li key={db.id}>
              <button
                type="button"
                className="db-source-item"
                onClick={() => {
                  dbs.ensureLinkedViews(db.id, viewSet);
                  onPick(db.id);
                }}
              >
                <span className="db-source-icon" aria-hidden>
                  {db.icon ?? <Database size={14} />}
                </span>
                <span>{db.name || 'Untitled'}</span>
                {db.inline && <span className="db-muted">On {page(db.hostPageId)?.title || 'Untitled'}</span>}
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
