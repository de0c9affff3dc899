import { useEffect, useRef, type ReactNode } from 'react';
import { Check } from 'lucide-react';
import { useDismiss } from '../../components/useDismiss';

/** A pop-up menu under its anchor that closes on a click outside or Escape. */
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
  useDismiss(menu, onClose);
  useEffect(() => {
    menu.current?.querySelector<HTMLElement>('[role="menuitem"]:not(:disabled)')?.focus();
  }, []);
  return (
    <div ref={menu} className={className ? `menu ${className}` : 'menu'} role="menu" aria-label={label}>
      {children}
    </div>
  );
}

/** One entry of a menu, optionally with a description, a check mark or the danger colour. */
export function MenuItem({
  onClick,
  disabled,
  current,
  danger,
  description,
  children,
}: {
  onClick: () => void;
  disabled?: boolean;
  current?: boolean;
  danger?: boolean;
  description?: string;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      role="menuitem"
      className={danger ? 'menu-item is-danger' : 'menu-item'}
      disabled={disabled}
      aria-current={current ? 'true' : undefined}
      onClick={onClick}
    >
      <span className="menu-label">
        {children}
        {description && <span className="menu-description">{description}</span>}
      </span>
      {current && <Check size={14} className="menu-check" aria-hidden />}
    </button>
  );
}

/** The line between two sections of a menu. */
export function MenuSeparator() {
  return <div className="menu-separator" role="separator" />;
}
