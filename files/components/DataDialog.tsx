import { Dialog } from '../../core/shell/components/Dialog';
import { DIALOG_TITLES, type DialogViewProps } from '../../core/shell/components/dialogViews';
import { DataSettings } from './DataSettings';

/** The settings dialog as far as this version has it: the "Data & backups" section. */
export function DataDialog({ request }: DialogViewProps<'settings'>) {
  if (request.section !== 'data') {
    return (
      <Dialog title={DIALOG_TITLES.settings}>
        <p className="muted">This isn’t available in this version yet.</p>
      </Dialog>
    );
  }
  return (
    <Dialog title="Data & backups" className="settings-dialog">
      <DataSettings />
    </Dialog>
  );
}
