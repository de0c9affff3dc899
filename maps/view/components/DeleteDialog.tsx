import { Dialog } from '../../../core/ui';

/** A pending delete of ideas with ideas underneath, waiting for the user's choice. */
export type Confirm = { count: number; underneath: number; title: string; resolve: (mode: 'branch' | 'lift' | null) => void };

/** Asks whether to delete whole branches or keep the ideas underneath. */
export function DeleteDialog({ confirm, onDone }: { confirm: Confirm; onDone: (mode: 'branch' | 'lift' | null) => void }) {
  const { count, underneath, title } = confirm;
  const heading = count === 1 ? `Delete “${title || 'Untitled'}”?` : `Delete ${count} ideas?`;
  return (
    <Dialog title={heading} onClose={() => onDone(null)}>
      <p>
        {count === 1 ? 'It has' : 'They have'} {underneath} idea{underneath === 1 ? '' : 's'} underneath. Notes pages stay in the workspace either way, and you can undo.
      </p>
      <div className="dialog-actions">
        <button type="button" className="button" onClick={() => onDone(null)}>
          Cancel
        </button>
        <button type="button" className="button" onClick={() => onDone('lift')}>
          Keep the ideas underneath
        </button>
        <button type="button" className="button danger" autoFocus onClick={() => onDone('branch')}>
          Delete whole branch
        </button>
      </div>
    </Dialog>
  );
}
