import { useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';

/** How far past the screen's edges items are drawn, so a quick scroll does not show gaps. */
const OVERSCAN = 800;

/** The band of an element, in pixels below its top, that the window shows (plus a margin). */
export interface VisibleBand {
  readonly from: number;
  readonly to: number;
}

// The screen's stretch of an element, in pixels below its top.
function viewOf(element: HTMLElement | null): { top: number; bottom: number } {
  const height = typeof window === 'undefined' ? 800 : window.innerHeight;
  const top = element ? element.getBoundingClientRect().top : 0;
  return { top: -top, bottom: height - top };
}

const bandAround = (view: { top: number; bottom: number }): VisibleBand => ({ from: Math.max(0, view.top - OVERSCAN), to: Math.max(0, view.bottom + OVERSCAN) });

/**
 * Follows which band of an element is on screen, whichever ancestor scrolls: scroll events are
 * caught on the way down to their target, and at most one update is made per frame.
 */
export function useVisibleBand(ref: RefObject<HTMLElement | null>): VisibleBand {
  const [band, setBand] = useState<VisibleBand>(() => bandAround(viewOf(null)));
  const frame = useRef(0);
  const update = useCallback(() => {
    if (frame.current) return;
    frame.current = requestAnimationFrame(() => {
      frame.current = 0;
      const view = viewOf(ref.current);
      // The drawn band is kept while the screen stays well inside it, so a scroll redraws
      // the items only every few hundred pixels.
      setBand((old) => {
        const inside = (old.from === 0 || view.top >= old.from + OVERSCAN / 4) && view.bottom <= old.to - OVERSCAN / 4;
        const next = bandAround(view);
        return inside && next.to - next.from <= old.to - old.from + OVERSCAN ? old : next;
      });
    });
  }, [ref]);
  useLayoutEffect(() => setBand(bandAround(viewOf(ref.current))), [ref]);
  useEffect(() => {
    window.addEventListener('scroll', update, true);
    window.addEventListener('resize', update);
    // Content above that grows or shrinks can bring the list on screen without any scroll.
    const moved = typeof IntersectionObserver === 'undefined' || !ref.current ? null : new IntersectionObserver(update, { rootMargin: `${OVERSCAN}px 0px` });
    if (ref.current) moved?.observe(ref.current);
    return () => {
      moved?.disconnect();
      window.removeEventListener('scroll', update, true);
      window.removeEventListener('resize', update);
      if (frame.current) cancelAnimationFrame(frame.current);
      frame.current = 0;
    };
  }, [update, ref]);
  return band;
}

/**
 * Sizes of drawn items measured as they render, by key, with an estimate for the others;
 * `version` moves when a measurement changes, so the window is cut again.
 */
export function useMeasuredSizes(estimate: number): { sizeOf: (key: string) => number; measure: (key: string) => (element: HTMLElement | null) => void; version: number } {
  const sizes = useRef(new Map<string, number>());
  const [version, setVersion] = useState(0);
  const observer = useRef<ResizeObserver | null>(null);
  const keys = useRef(new WeakMap<Element, string>());
  // Made on first use: items attach during the commit, before any effect has run.
  const observe = useCallback((element: HTMLElement, on: boolean) => {
    if (typeof ResizeObserver === 'undefined') return;
    observer.current ??= new ResizeObserver((entries) => {
      let changed = false;
      for (const entry of entries) {
        const key = keys.current.get(entry.target);
        const size = Math.round((entry.target as HTMLElement).offsetHeight);
        if (key !== undefined && size > 0 && sizes.current.get(key) !== size) {
          sizes.current.set(key, size);
          changed = true;
        }
      }
      if (changed) setVersion((v) => v + 1);
    });
    if (on) observer.current.observe(element);
    else observer.current.unobserve(element);
  }, []);
  const refs = useRef(new Map<string, (element: HTMLElement | null) => void>());
  const measure = useCallback((key: string) => {
    let ref = refs.current.get(key);
    if (!ref) {
      let held: HTMLElement | null = null;
      ref = (element) => {
        if (held) observe(held, false);
        held = element;
        if (!element) return;
        keys.current.set(element, key);
        observe(element, true);
      };
      refs.current.set(key, ref);
    }
    return ref;
  }, [observe]);
  const sizeOf = useCallback((key: string) => sizes.current.get(key) ?? estimate, [estimate]);
  return { sizeOf, measure, version };
}
