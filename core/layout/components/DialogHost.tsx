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
  if (View) {
    return (
      // A view loaded on first use appears once it is in, a moment later, whole.
      <Suspense fallback={null}>
        <View request={request} />
      </Suspense>
    );
  }
  return (
    <Dialog title={DIALOG_TITLES[request.kind]} onClose={dialogs.close}>
      <p className="muted">This isn’t available in this version yet.</p>
    </Dialog>
  );
}
