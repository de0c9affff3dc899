import { useState } from 'react';
import { FileText } from 'lucide-react';
import type { PageRecord } from '../../workspace';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { navigate, pageRoute } from '../../routes';
import { localeSetting } from '../../settings';
import { useServices, useSettings } from '../../services';
import { relativeTime, Dialog, useNow } from '../../ui';
import { trashTops } from '../../workspace';
import { filterTrash } from '../trash';
import { restoreWithToast } from '../../app';
import { titleOf } from '../moveTargets';
import { DeleteForGoodDialog } from './DeleteForGoodDialog';

/** What the confirmation is asked about: the pages and, for a single one, its title. */
interface Purge {
  readonly ids: readonly string[];
  readonly title: string | null;
}

/** The Trash dialog: the tops of deletions, filtered, with open, restore and delete for good. */
export function TrashDialog() {
  const app = useApp();
  const { dialogs } = useServices();
  useWorkspaceVersion();
  const [query, setQuery] = useState('');
  const [purge, setPurge] = useState<Purge | null>(null);
  const trash = app.store.trash();
  const tops = trashTops(trash, app.store.getPage);
  const listed = filterTrash(tops, query);
  const now = useNow(30_000);

  if (purge) return <DeleteForGoodDialog {...purge} onDone={() => setPurge(null)} />;

  return (
    <Dialog title="Trash" className="trash-dialog" onClose={dialogs.close}>
      <input
        className="text-field"
        type="search"
        aria-label="Search pages in Trash"
        placeholder="Search pages in Trash…"
        value={query}
        autoFocus
        onChange={(event) => setQuery(event.target.value)}
      />
      {listed.length === 0 ? (
        <p className="trash-empty muted">
          {tops.length === 0 ? 'Trash is empty. Deleted pages stay here for 30 days.' : 'No matching pages'}
        </p>
      ) : (
        <>
          <ul className="trash-list" aria-label="Pages in Trash">
            {listed.map((page) => (
              <TrashRow
                key={page.id}
                page={page}
                now={now}
                onDelete={() => setPurge({ ids: [page.id], title: titleOf(page) })}
              />
            ))}
          </ul>
          <footer className="trash-footer">
            <span className="muted">Pages are deleted for good after 30 days in Trash.</span>
            <button
              type="button"
              className="button is-danger"
              // Every page in Trash goes, also those listed under a deleted parent.
              onClick={() =>
                setPurge({ ids: trash.map((page) => page.id), title: trash.length === 1 ? titleOf(trash[0]!) : null })
              }
            >
              Empty Trash
            </button>
          </footer>
        </>
      )}
    </Dialog>
  );
}

function TrashRow({ page, now, onDelete }: { page: PageRecord; now: number; onDelete: () => void }) {
  const app = useApp();
  const { dialogs, toasts } = useServices();
  const prefs = useSettings();
  const deleted = `Deleted ${relativeTime(page.deletedAt ?? now, now, localeSetting(prefs))}`;
  return (
    <li className="trash-row">
      <span className="trash-icon" aria-hidden>
        {page.icon ?? <FileText size={15} />}
      </span>
      <span className="trash-text">
        <span className="trash-title">{titleOf(page)}</span>
        <span className="trash-meta muted">{page.rowOf === null ? deleted : `${deleted} · in a database`}</span>
      </span>
      <button
        type="button"
        className="button"
        onClick={() => {
          dialogs.close();
          navigate(pageRoute(page.id));
        }}
      >
        Open
      </button>
      <button type="button" className="button" onClick={() => restoreWithToast(app.store, toasts, page.id)}>
        Restore
      </button>
      <button type="button" className="button is-danger" onClick={onDelete}>
        Delete for good
      </button>
    </li>
  );
}
