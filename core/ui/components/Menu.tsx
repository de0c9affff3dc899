import { useEffect, useLayoutEffect, useRef, type ReactNode } from 'react';
import { Check } from 'lucide-react';
import { floatingPosition } from '../floating';
import { useDismiss } from './useDismiss';

/**
 * A pop-up menu under its anchor that closes on a click outside or Escape. It is placed in the
 * window, not in its scrolling container, so the sidebar's edge does not cut it off.
 */
export function Menu({
  label,
  onClose,
  className,
  children,
}: {
  label: string;
  onClose: () => void;
  className?: string;
  children: ReactNode;
}) {
  const menu = useRef<HTMLDivElement>(null);
  const opener = useDismiss(menu, onClose);
  useLayoutEffect(() => {
    const element = menu.current;
    const anchor = element?.parentElement;
    if (!element || !anchor) return;
    const size = { width: element.offsetWidth, height: element.offsetHeight };
    const { left, top } = floatingPosition(anchor.getBoundingClientRect(), size, 'below', 4);
    element.style.top = `${top}px`;
    element.style.left = `${left}px`;
  }, []);
  useEffect(() => {
    menu.current?.querySelector<HTMLElement>('[role^="menuitem"]:not(:disabled)')?.focus();
  }, []);
  return (
    <div
      ref={menu}
      className={className ? `menu menu-fixed ${className}` : 'menu menu-fixed'}
      role="menu"
      aria-label={label}
      onClickCapture={(event) => {
        // Back on the opener before the choice runs, so a dialog it opens returns the focus there.
        if ((event.target as Element).closest('[role="menuitem"]') && opener?.isConnected) opener.focus();
      }}
    >
      {children}
    </div>
  );
}

/**
 * One entry of a menu, optionally with a description or the danger colour. A `current` entry
 * is marked as the one in use; a `checked` one is an on/off choice that keeps the menu open.
 */
export function MenuItem({
  onClick,
  disabled,
  current,
  checked,
  danger,
  description,
  children,
}: {
  onClick: () => void;
  disabled?: boolean;
  current?: boolean;
  checked?: boolean;
  danger?: boolean;
  description?: string;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      role={checked === undefined ? 'menuitem' : 'menuitemcheckbox'}
      aria-checked={checked}
      className={danger ? 'menu-item is-danger' : 'menu-item'}
      disabled={disabled}
      aria-current={current ? 'true' : undefined}
      onClick={onClick}
    >
      <span className="menu-label">
        {children}
        {description && <span className="menu-description">{description}</span>}
      </span>
      {(current || checked) && <Check size={14} className="menu-check" aria-hidden />}
    </button>
  );
}

/** The line between two sections of a menu. */
export function MenuSeparator() {
  return <div className="menu-separator" role="separator" />;
}
