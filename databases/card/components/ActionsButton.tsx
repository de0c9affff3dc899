import { useState, type ReactNode } from 'react';
import { MoreHorizontal } from 'lucide-react';
import { IconButton } from '../../../core/ui';

/** The "Actions for <title>" button of a card or line, holding the menu it opens. */
export function ActionsButton({ title, menu }: { title: string; menu: (close: () => void) => ReactNode }) {
  const [open, setOpen] = useState(false);
  return (
    <span className="db-actions">
      <IconButton label={`Actions for ${title || 'Untitled'}`} hasPopup="menu" expanded={open} onClick={() => setOpen((o) => !o)}>
        <MoreHorizontal size={16} />
      </IconButton>
      {open && menu(() => setOpen(false))}
    </span>
  );
}
