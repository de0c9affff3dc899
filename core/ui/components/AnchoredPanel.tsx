import { useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { floatingPosition } from '../floating';

/** The controls Up and Down move between inside a panel; fields keep their own arrow keys. */
const STEPPABLE = 'button:not(:disabled), [role^="menuitem"]:not(:disabled)';

/**
 * A floating panel beside an anchor element, drawn in the window (outside any scrolling
 * container) and kept inside it. A press outside it and its anchor, or Escape, closes it, and the focus goes back
 * to what held it when it opened. Panels opened from inside it (drawn in it, or as its children
 * in another portal) count as inside, and Escape closes only the innermost one. Up and Down step
 * between its buttons.
 */
export function AnchoredPanel({
  anchor,
  label,
  role = 'dialog',
  placement = 'below',
  minWidth,
  className,
  onClose,
  children,
}: {
  anchor: HTMLElement;
  label: string;
  role?: 'dialog' | 'menu';
  /** "over" lays the panel over its anchor, as an editor over the cell it edits. */
  placement?: 'below' | 'right' | 'over';
  minWidth?: number;
  className?: string;
  onClose: () => void;
  children: ReactNode;
}) {
  const panel = useRef<HTMLDivElement>(null);
  const pressedInside = useRef(false);
  const [opener] = useState(() => (document.activeElement instanceof HTMLElement ? document.activeElement : null));
  const close = useRef(onClose);
  useLayoutEffect(() => {
    close.current = onClose;
  });

  // Measured after every render, as the content (a settings panel, a type change) changes its
  // size, and again when the page scrolls or the window resizes, so it follows its anchor.
  const place = useRef(() => {});
  useLayoutEffect(() => {
    place.current = () => {
      const element = panel.current;
      if (!element) return;
      const size = { width: element.offsetWidth, height: element.offsetHeight };
      const { left, top } = floatingPosition(anchor.getBoundingClientRect(), size, placement, 4);
      element.style.left = `${left}px`;
      element.style.top = `${top}px`;
    };
    place.current();
  });
  useEffect(() => {
    const follow = (event: Event) => {
      // Scrolling inside the panel itself moves nothing.
      if (event.target instanceof Node && panel.current?.contains(event.target)) return;
      place.current();
    };
    window.addEventListener('scroll', follow, true);
    window.addEventListener('resize', follow);
    return () => {
      window.removeEventListener('scroll', follow, true);
      window.removeEventListener('resize', follow);
    };
  }, []);

  useEffect(() => {
    const element = panel.current;
    // A field or control the content focused itself keeps the focus.
    if (element && !element.contains(document.activeElement)) {
      (element.querySelector<HTMLElement>('input, select, textarea, ' + STEPPABLE) ?? element).focus();
    }
    return () => {
      if (opener?.isConnected && (document.activeElement === document.body || document.activeElement === null)) opener.focus();
    };
  }, [opener]);

  useEffect(() => {
    // A press inside reaches the panel through React first (portals included), then the window.
    // The anchor counts as inside, so the control that toggles the panel can close it.
    const onDown = (event: MouseEvent) => {
      const inside = pressedInside.current || (event.target instanceof Node && anchor.contains(event.target));
      pressedInside.current = false;
      if (!inside) close.current();
    };
    window.addEventListener('mousedown', onDown);
    return () => window.removeEventListener('mousedown', onDown);
  }, [anchor]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape') {
      event.stopPropagation();
      event.preventDefault();
      close.current();
      if (opener?.isConnected) opener.focus();
      return;
    }
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    const target = event.target as HTMLElement;
    if (target.matches('input, select, textarea')) return;
    const element = panel.current;
    if (!element) return;
    // Only this panel's own controls, not those of a panel opened inside it.
    const controls = [...element.querySelectorAll<HTMLElement>(STEPPABLE)].filter((c) => c.closest('.anchored-panel') === element);
    if (controls.length === 0) return;
    event.preventDefault();
    event.stopPropagation();
    const at = controls.indexOf(target);
    const next = event.key === 'ArrowDown' ? (at + 1) % controls.length : (at <= 0 ? controls.length : at) - 1;
    controls[next]?.focus();
  };

  return createPortal(
    <div
      ref={panel}
      className={className ? `anchored-panel ${className}` : 'anchored-panel'}
      role={role}
      aria-label={label}
      tabIndex={-1}
      style={minWidth === undefined ? undefined : { minWidth }}
      onMouseDown={() => {
        pressedInside.current = true;
      }}
      onKeyDown={onKeyDown}
    >
      {children}
    </div>,
    document.body,
  );
}
