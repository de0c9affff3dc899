import type { ReactNode, Ref } from 'react';

/**
 * A small square button showing only an icon. Its label names it for assistive technology
 * and, unless a title is given, as its tooltip.
 */
export function IconButton({
  label,
  title = label,
  onClick,
  pressed,
  expanded,
  hasPopup,
  tabIndex,
  disabled,
  ref,
  children,
}: {
  label: string;
  title?: string;
  onClick: () => void;
  /** For a toggle: whether it is on. */
  pressed?: boolean;
  /** For a button that opens a menu: whether the menu is open. */
  expanded?: boolean;
  hasPopup?: 'menu' | 'dialog';
  tabIndex?: number;
  disabled?: boolean;
  ref?: Ref<HTMLButtonElement>;
  /** The icon, hidden from assistive technology. */
  children: ReactNode;
}) {
  return (
    <button
      ref={ref}
      type="button"
      className="icon-button"
      aria-label={label}
      title={title}
      aria-pressed={pressed}
      aria-expanded={expanded}
      aria-haspopup={hasPopup}
      tabIndex={tabIndex}
      disabled={disabled}
      onClick={onClick}
    >
      {children}
    </button>
  );
}
