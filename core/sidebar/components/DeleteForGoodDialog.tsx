import { useState } from 'react';
import { useApp } from '../../app/components/AppContext';
import { useServices } from '../../services';
import { Dialog } from '../../ui';
import { deleteForGood } from '../../app';

/** Asks before deleting pages for good; stays open when the deletion fails. */
export function DeleteForGoodDialog({
  ids,
  title,
  onDone,
}: {
  ids: readonly string[];
  /** The page's title when one page goes. */
  title: string | null;
  onDone: () => void;
}) {
  const app = useApp();
  const { toasts } = useServices();
  const [busy, setBusy] = useState(false);
  const one = ids.length === 1;
  return (
    <Dialog title="Delete for good?" className="confirm-dialog" onClose={onDone}>
      <h3 className="confirm-heading">
        {one && title !== null ? `Delete “${title}” for good?` : `Delete ${ids.length} pages for good?`}
      </h3>
      <p>This can't be undone. Version history for {one ? 'it' : 'them'} is deleted too.</p>
      <div className="confirm-buttons">
        <button type="button" className="button" onClick={onDone}>
          Cancel
        </button>
        <button
          type="button"
          className="button is-danger is-primary"
          disabled={busy}
          autoFocus
          onClick={() => {
            setBusy(true);
            void deleteForGood(app, toasts, ids).then((done) => {
              if (done) onDone();
              else setBusy(false);
            });
          }}
        >
          Delete for good
        </button>
      </div>
    </Dialog>
  );
}
