import { useState } from 'react';
import { Dialog } from '../../ui';

/** The small "Rename" dialog for a page or the workspace. */
export function RenameDialog({
  initial,
  onSubmit,
  onClose,
}: {
  initial: string;
  onSubmit: (text: string) => void;
  onClose: () => void;
}) {
  const [text, setText] = useState(initial);
  return (
    <Dialog title="Rename" className="rename-dialog" onClose={onClose}>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          onSubmit(text);
          onClose();
        }}
      >
        <input
          className="text-field"
          aria-label="Name"
          placeholder="Untitled"
          value={text}
          autoFocus
          onFocus={(event) => event.currentTarget.select()}
          onChange={(event) => setText(event.target.value)}
        />
        <div className="confirm-buttons">
          <button type="button" className="button" onClick={onClose}>
            Cancel
          </button>
          <button type="submit" className="button is-primary">
            Save
          </button>
        </div>
      </form>
    </Dialog>
  );
}
