import { useEffect, useRef, useState, type ReactNode } from 'react';
import { X } from 'lucide-react';
import { IconButton } from './IconButton';

/** The frame every modal dialog uses: a backdrop, a titled panel, Escape and the close button close it. */
export function Dialog({
  title,
  className,
  onClose,
  children,
}: {
  title: string;
  className?: string;
  onClose: () => void;
  children: ReactNode;
}) {
  const panel = useRef<HTMLDivElement>(null);
  // Read while rendering: by the time effects run, a field inside has already taken the focus.
  const [previous] = useState(() => (document.activeElement instanceof HTMLElement ? document.activeElement : null));
  useEffect(() => {
    // A field inside that took the focus on mount keeps it.
    if (!panel.current?.contains(document.activeElement)) panel.current?.focus();
    return () => {
      // Give the focus back unless whatever the dialog did has put it somewhere on purpose.
      if (document.activeElement !== document.body && document.activeElement !== null) return;
      previous?.focus();
      // A button shown only on hover cannot take it; the row or panel holding it can.
      if (previous && document.activeElement !== previous) previous.parentElement?.closest<HTMLElement>('[tabindex]')?.focus();
    };
  }, [previous]);
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      // A dialog opened from inside another closes alone: the one holding the focus answers.
      const focused = document.activeElement instanceof Element ? document.activeElement.closest('.dialog') : null;
      if (focused && focused !== panel.current) return;
      event.preventDefault();
      onClose();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onClose]);
  return (
    <div
      className="dialog-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={panel}
        className={className ? `dialog ${className}` : 'dialog'}
        role="dialog"
        aria-modal="true"
        aria-label={title}
        tabIndex={-1}
      >
        <header className="dialog-header">
          <h2>{title}</h2>
          <IconButton
            label="Close"
            onClick={onClose}
          >
            <X size={16} aria-hidden />
          </IconButton>
        </header>
        <div className="dialog-body">{children}</div>
      </div>
    </div>
  );
}
