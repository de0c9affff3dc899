import { useEffect, useRef, useState, type DragEvent } from 'react';
import { useApp } from '../../app/components/AppContext';
import { errorMessage } from '../../app';
import { navigate, pageRoute } from '../../routes';
import { useServices, type DialogViewProps } from '../../services';
import { Dialog } from '../../ui';
import {
  IMPORT_SOURCES, droppedFiles, importFile, importSummary, runImport, type ImportFile, type ImportSourceId, type ImportStats,
} from '../../../transfer';

// More notes than this are not listed; the count still says how many there were.
const LISTED_NOTES = 50;

type Outcome = { readonly stats: ImportStats } | { readonly error: string } | null;

/** The import dialog: a source, then files chosen or dropped, imported under the request's parent page. */
export function ImportDialog({ request }: DialogViewProps<'import'>) {
  const app = useApp();
  const { dialogs } = useServices();
  const [sourceId, setSourceId] = useState<ImportSourceId>('markdown');
  const [running, setRunning] = useState(false);
  const [progress, setProgress] = useState<{ done: number; total: number } | null>(null);
  const [outcome, setOutcome] = useState<Outcome>(null);
  const [dragging, setDragging] = useState(false);
  const filesInput = useRef<HTMLInputElement>(null);
  const folderInput = useRef<HTMLInputElement | null>(null);
  const openButton = useRef<HTMLButtonElement>(null);
  const source = IMPORT_SOURCES.find((s) => s.id === sourceId) ?? (IMPORT_SOURCES[0] as (typeof IMPORT_SOURCES)[number]);
  const stats = outcome && 'stats' in outcome ? outcome.stats : null;
  const firstRoot = stats?.rootIds.find((id) => app.store.getPage(id)) ?? null;

  useEffect(() => {
    if (firstRoot) openButton.current?.focus();
  }, [firstRoot]);

  const start = async (files: readonly ImportFile[]) => {
    if (running) return;
    setRunning(true);
    setOutcome(null);
    setProgress(null);
    try {
      const result = await runImport(app, files, source.id, request.parentId, (done, total) => setProgress({ done, total }));
      setOutcome({ stats: result });
    } catch (error) {
      setOutcome({ error: errorMessage(error, 'Import failed') });
    } finally {
      setRunning(false);
      setProgress(null);
    }
  };

  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    setDragging(false);
    if (running) return;
    // The drop's entries can only be read while its event is being handled.
    const files = droppedFiles(event.dataTransfer);
    void files.then(start, (error: unknown) => setOutcome({ error: errorMessage(error, 'Import failed') }));
  };

  const onChosen = (input: HTMLInputElement) => {
    const files = Array.from(input.files ?? [], importFile);
    // Cleared so that choosing the same files again is a new choice.
    input.value = '';
    if (files.length > 0) void start(files);
  };

  const open = () => {
    if (!firstRoot) return;
    dialogs.close();
    navigate(pageRoute(firstRoot));
  };

  return (
    <Dialog title="Import" className="import-dialog" onClose={dialogs.close}>
      <div role="radiogroup" aria-label="Source" className="import-sources">
        {IMPORT_SOURCES.map(({ id, name }) => (
          <label key={id} className={id === sourceId ? 'import-source is-current' : 'import-source'}>
            <input
              type="radio"
              name="import-source"
              value={id}
              checked={id === sourceId}
              disabled={running}
              onChange={() => {
                setSourceId(id);
                setOutcome(null);
              }}
            />
            {name}
          </label>
        ))}
      </div>
      <p className="menu-description import-hint">{source.hint}</p>
      <div
        className={dragging ? 'import-drop is-over' : 'import-drop'}
        onDragOver={(event) => {
          event.preventDefault();
          setDragging(true);
        }}
        onDragLeave={() => setDragging(false)}
        onDrop={onDrop}
      >
        <p>{running ? 'Importing…' : 'Drop files here, or'}</p>
        <div className="import-buttons">
          <button type="button" className="button is-primary" disabled={running} onClick={() => filesInput.current?.click()}>
            Choose files
          </button>
          {source.folders && (
            <button type="button" className="button" disabled={running} onClick={() => folderInput.current?.click()}>
              Choose a folder
            </button>
          )}
        </div>
        <input
          ref={filesInput}
          type="file"
          multiple
          accept={source.accept}
          hidden
          onChange={(event) => onChosen(event.target)}
        />
        <input
          ref={(input) => {
            folderInput.current = input;
            // Chooses a whole folder with its sub-folders; React knows no such property.
            input?.setAttribute('webkitdirectory', '');
          }}
          type="file"
          hidden
          onChange={(event) => onChosen(event.target)}
        />
        {running && (
          <progress
            className="import-progress"
            aria-label="Import progress"
            value={progress && progress.total > 0 ? progress.done : undefined}
            max={progress && progress.total > 0 ? progress.total : undefined}
          />
        )}
      </div>
      {outcome && 'error' in outcome && (
        <p className="import-error" role="alert">
          {outcome.error}
        </p>
      )}
      {stats && (
        <div className="import-result" role="status">
          <p>{importSummary(stats)}</p>
          {stats.warnings.length > 0 && (
            <details className="import-notes">
              <summary>
                {stats.warnings.length}
                {stats.warnings.length === 1 ? ' note' : ' notes'}
              </summary>
              <ul>
                {stats.warnings.slice(0, LISTED_NOTES).map((warning, at) => (
                  <li key={at}>{warning}</li>
                ))}
              </ul>
            </details>
          )}
        </div>
      )}
      {firstRoot && (
        <div className="confirm-buttons">
          <button ref={openButton} type="button" className="button is-primary" onClick={open}>
            Open
          </button>
        </div>
      )}
    </Dialog>
  );
}
