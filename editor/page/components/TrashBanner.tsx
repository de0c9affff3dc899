import { useState } from 'react';
import { useApp } from '../../../core/app/components/AppContext';
import { useServices } from '../../../core/services';
import { navigate } from '../../../core/routes';
import { deleteForGood } from '../../../core/app';

/** "This page is in Trash.": restore with what was trashed together, or delete for good after a second press. */
export function TrashBanner({ pageId }: { pageId: string }) {
  const app = useApp();
  const { toasts } = useServices();
  const [confirming, setConfirming] = useState(false);
  const [busy, setBusy] = useState(false);
  return (
    <div className="page-banner is-trash" role="status">
      <span>This page is in Trash.</span>
      <button type="button" className="banner-button" onClick={() => app.store.restoreFromTrash(pageId)}>
        Restore page
      </button>
      <button
        type="button"
        className="banner-button is-danger"
        disabled={busy}
        onClick={() => {
          if (!confirming) {
            setConfirming(true);
            return;
          }
          setBusy(true);
          void deleteForGood(app, toasts, [pageId]).then((done) => {
            if (done) navigate('#/home');
            else setBusy(false);
          });
        }}
      >
        {confirming ? "Delete for good? This can't be undone" : 'Delete for good'}
      </button>
    </div>
  );
}
