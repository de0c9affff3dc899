import { Suspense, type ComponentType } from 'react';
import { useStore } from '../../state';
import { useServices, type DialogRequest } from '../../services';
import { Dialog } from '../../ui';
import { DIALOG_TITLES, DIALOG_VIEWS } from './dialogViews';

/** Shows the current dialog, if any. */
export function DialogHost() {
  const { dialogs } = useServices();
  useStore(dialogs);
  const request = dialogs.get();
  if (!request) return null;
  const View = DIALOG_VIEWS[request.kind] as ComponentType<{ request: DialogRequest }> | undefined;
  const title = DIALOG_TITLES[request.kind];
  if (View) {
    return (
      // A view loaded on first use shows its titled frame meanwhile.
      <Suspense fallback={<Dialog title={title} onClose={dialogs.close}><div className="dialog-loading" aria-busy="true" /></Dialog>}>
        <View request={request} />
      </Suspense>
    );
  }
  return (
    <Dialog title={title} onClose={dialogs.close}>
      <p className="muted">This isn’t available in this version yet.</p>
    </Dialog>
  );
}
