import { useEffect, useState, type RefObject } from 'react';

/**
 * Calls `onPress` on a mouse press outside the element, for panels that decide for themselves
 * what a press elsewhere means (close, or commit what was typed).
 */
export function useOutsidePress(ref: RefObject<HTMLElement | null>, onPress: () => void): void {
  useEffect(() => {
    const onDown = (event: MouseEvent) => {
      if (ref.current && event.target instanceof Node && !ref.current.contains(event.target)) onPress();
    };
    document.addEventListener('mousedown', onDown);
    return () => document.removeEventListener('mousedown', onDown);
  }, [ref, onPress]);
}

/**
 * Calls `onDismiss` on a mouse press outside the element (or its anchor, the parent that
 * holds the button toggling it) and on Escape, for menus and pop-overs. Escape gives the focus
 * back to what held it when the element opened, so keyboard users stay where they were; that
 * element is returned.
 */
export function useDismiss(ref: RefObject<HTMLElement | null>, onDismiss: () => void): HTMLElement | null {
  // Read while rendering: once effects run, the menu or its field may have taken the focus.
  const [opener] = useState(() => (document.activeElement instanceof HTMLElement ? document.activeElement : null));
  useEffect(() => {
    const onDown = (event: MouseEvent) => {
      const element = ref.current;
      const area = element?.parentElement ?? element;
      if (area && !area.contains(event.target as Node)) onDismiss();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      // An open pop-over takes Escape before any dialog around it.
      event.stopPropagation();
      onDismiss();
      if (opener?.isConnected) opener.focus();
    };
    window.addEventListener('mousedown', onDown);
    window.addEventListener('keydown', onKey, true);
    return () => {
      window.removeEventListener('mousedown', onDown);
      window.removeEventListener('keydown', onKey, true);
    };
  }, [ref, onDismiss, opener]);
  return opener;
}
