import { useState } from 'react';
import { useApp } from '../../app/components/AppContext';
import { errorMessage } from '../../app';
import { useServices, type DialogViewProps } from '../../services';
import { Dialog } from '../../ui';
import { appExportSources, downloadBytes, exportPages, printPage } from '../../../transfer';

type Choice = 'markdown' | 'html' | 'pdf';

const CHOICES: readonly { readonly value: Choice; readonly label: string; readonly description: string }[] = [
  { value: 'markdown', label: 'Markdown', description: 'Plain text files that work anywhere. Databases become CSV.' },
  { value: 'html', label: 'HTML', description: 'Web pages that keep formatting and colours.' },
  { value: 'pdf', label: 'PDF', description: 'Opens your browser’s print dialog; choose “Save as PDF”.' },
];

/** The export dialog of one page: Markdown, HTML or print, with its sub-pages as a ZIP. */
export function ExportDialog({ request }: DialogViewProps<'export'>) {
  const app = useApp();
  const { toasts, dialogs } = useServices();
  const closeDialog = dialogs.close;
  const page = app.store.getPage(request.pageId);
  const [choice, setChoice] = useState<Choice>('markdown');
  const [withSubPages, setWithSubPages] = useState(true);
  const [running, setRunning] = useState(false);
  if (!page) return null;
  const title = page.title || 'Untitled';
  const sources = appExportSources(app);
  const hasSubContent = sources.children(page.id).length > 0 || page.databaseId !== null || sources.inlineDatabases(page.id).length > 0;

  const run = async () => {
    setRunning(true);
    try {
      if (choice === 'pdf') {
        await printPage(app, page.id);
      } else {
        const file = await exportPages(sources, [page.id], choice, hasSubContent && withSubPages, title);
        downloadBytes(file.bytes, file.name, file.type);
        toasts.show(file.pages > 1 ? `Exported ${file.pages} pages` : 'Exported');
      }
      closeDialog();
    } catch (error) {
      toasts.show(errorMessage(error, 'Export failed'));
      setRunning(false);
    }
  };

  return (
    <Dialog title={`Export “${title}”`} className="export-dialog" onClose={closeDialog}>
      <div role="radiogroup" aria-label="Format" className="export-choices">
        {CHOICES.map(({ value, label, description }) => (
          <label key={value} className={choice === value ? 'export-choice is-current' : 'export-choice'}>
            <input type="radio" name="export-format" value={value} checked={choice === value} onChange={() => setChoice(value)} />
            <span>
              <span className="export-choice-label">{label}</span>
              <span className="menu-description">{description}</span>
            </span>
          </label>
        ))}
      </div>
      {hasSubContent && choice !== 'pdf' && (
        <label className="export-switch">
          <input type="checkbox" role="switch" checked={withSubPages} onChange={(event) => setWithSubPages(event.target.checked)} />
          Include sub-pages and databases (as a .zip)
        </label>
      )}
      <div className="confirm-buttons">
        <button type="button" className="button" onClick={closeDialog}>
          Cancel
        </button>
        <button type="button" className="button is-primary" disabled={running} onClick={() => void run()}>
          {running ? 'Exporting…' : 'Export'}
        </button>
      </div>
    </Dialog>
  );
}
