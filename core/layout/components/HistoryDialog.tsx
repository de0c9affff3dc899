import { useEffect, useState } from 'react';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { errorMessage } from '../../app';
import { documentLines, diffLines, differenceSummary, REASON_LABELS, versionLines, type DiffLine, type PageVersion } from '../../../history';
import { localeSetting } from '../../settings';
import { useServices, useSettings, type DialogViewProps } from '../../services';
import { Dialog, relativeTime, useNow } from '../../ui';
import type { BlockText } from '../../blocks';
import type { MapDocuments } from '../../storage';

const MARKS = { same: '', del: '−', add: '+' } as const;
const SPOKEN = { same: '', del: 'Removed: ', add: 'Added: ' } as const;

function Line({ line }: { line: DiffLine }) {
  const text = line.text === '' ? ' ' : line.text;
  return (
    <div className={`diff-line is-${line.op} type-${line.type}`}>
      <span className="diff-mark" aria-hidden>
        {MARKS[line.op]}
      </span>
      <span className="visually-hidden">{SPOKEN[line.op]}</span>
      {line.op === 'del' ? <del>{text}</del> : line.op === 'add' ? <ins>{text}</ins> : <span>{text}</span>}
    </div>
  );
}

/** The version history of a page: its versions, what changed since each, and restoring one. */
export function HistoryDialog({ request }: DialogViewProps<'history'>) {
  const app = useApp();
  useWorkspaceVersion();
  const { history, dialogs, toasts, loadMaps } = useServices();
  const prefs = useSettings();
  const locale = localeSetting(prefs);
  const now = useNow(30_000);
  const [versions, setVersions] = useState<readonly PageVersion[] | null>(null);
  const [current, setCurrent] = useState<readonly BlockText[]>([]);
  const [selected, setSelected] = useState<number | null>(null);
  const [tab, setTab] = useState<'changes' | 'version'>('changes');
  const [restoring, setRestoring] = useState(false);
  const [maps, setMaps] = useState<MapDocuments | null>(null);
  const page = app.store.getPage(request.pageId);
  const isMap = page?.kind === 'neuralMap';

  useEffect(() => {
    let live = true;
    // A map's versions are read as outlines by the map model, loaded first.
    const model = isMap ? loadMaps() : Promise.resolve(null);
    model.then(
      (loaded) => {
        if (!live) return;
        setMaps(loaded);
        history.listVersions(request.pageId).then(
          (list) => {
            if (!live) return;
            setVersions(list);
            setSelected(list[0]?.id ?? null);
          },
          () => live && setVersions([]),
        );
        app.registry.with(`page:${request.pageId}`, (doc) => documentLines(doc, loaded)).then(
          (lines) => live && setCurrent(lines),
          () => {},
        );
      },
      () => live && setVersions([]),
    );
    return () => {
      live = false;
    };
  }, [app, history, loadMaps, isMap, request.pageId]);

  const version = versions?.find((entry) => entry.id === selected) ?? null;
  const lines = version ? versionLines(version, maps) : [];
  const diff = tab === 'changes' ? diffLines(lines, current) : lines.map((line): DiffLine => ({ op: 'same', ...line }));
  const when = (at: number) =>
    new Date(at).toLocaleString(locale, { month: 'short', day: 'numeric', hour: 'numeric', minute: '2-digit' });

  const restore = () => {
    if (!version) return;
    setRestoring(true);
    app.restoreVersion(request.pageId, version).then(
      () => {
        toasts.show(`Restored the version from ${new Date(version.at).toLocaleString(locale)}`);
        dialogs.close();
      },
      (error: unknown) => {
        toasts.show(errorMessage(error, "Couldn't restore the version"));
        setRestoring(false);
      },
    );
  };

  return (
    <Dialog title="Version history" className="history-dialog" onClose={dialogs.close}>
      <div className="history-body">
        <div className="history-list">
          <h3>{page?.title || 'Untitled'}</h3>
          {versions === null ? (
            <p className="muted">Loading…</p>
          ) : versions.length === 0 ? (
            <p className="muted">
              No earlier versions yet. Versions are saved as you edit (at most every 10 minutes) and when you leave a page.
            </p>
          ) : (
            <ul role="listbox" aria-label="Versions">
              {versions.map((entry) => (
                <li
                  key={entry.id}
                  role="option"
                  aria-selected={entry.id === selected}
                  tabIndex={0}
                  className={entry.id === selected ? 'history-entry is-selected' : 'history-entry'}
                  onClick={() => setSelected(entry.id)}
                  onKeyDown={(event) => event.key === 'Enter' && setSelected(entry.id)}
                >
                  <span className="history-when">{when(entry.at)}</span>
                  <span className="history-meta muted">
                    {REASON_LABELS[entry.reason]} · {relativeTime(entry.at, now, locale)} · {entry.chars.toLocaleString(locale)} characters
                  </span>
                </li>
              ))}
            </ul>
          )}
        </div>
        <div className="history-view">
          <div className="history-toolbar" role="tablist" aria-label="Show">
            <button type="button" role="tab" aria-selected={tab === 'changes'} className="chip" onClick={() => setTab('changes')}>
              Changes since
            </button>
            <button type="button" role="tab" aria-selected={tab === 'version'} className="chip" onClick={() => setTab('version')}>
              This version
            </button>
            {version && tab === 'changes' && <span className="muted">{differenceSummary(diff, isMap ? 'line' : 'block')}</span>}
          </div>
          <div className="history-lines">
            {version && lines.length === 0 ? (
              <p className="muted">This version was empty.</p>
            ) : (
              diff.map((line, i) => <Line key={i} line={line} />)
            )}
          </div>
        </div>
      </div>
      <footer className="history-footer">
        {page?.locked && <span className="muted">Unlock the page to restore</span>}
        <button type="button" className="button" onClick={dialogs.close}>
          Close
        </button>
        <button
          type="button"
          className="button is-primary"
          disabled={!version || restoring || page?.locked === true}
          onClick={restore}
        >
          Restore this version
        </button>
      </footer>
    </Dialog>
  );
}
