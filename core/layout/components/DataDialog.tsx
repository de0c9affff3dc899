import { useServices, type DialogViewProps } from '../../services';
import { Dialog } from '../../ui';
import { DataSettings } from './DataSettings';

/** The settings dialog as far as this version has it: the "Data & backups" section. */
export function DataDialog({ request }: DialogViewProps<'settings'>) {
  const { dialogs } = useServices();
  if (request.section !== 'data') {
    return (
      <Dialog title="Settings" onClose={dialogs.close}>
        <p className="muted">This isn’t available in this version yet.</p>
      </Dialog>
    );
  }
  return (
    <Dialog title="Data & backups" className="settings-dialog" onClose={dialogs.close}>
      <DataSettings />
    </Dialog>
  );
}
