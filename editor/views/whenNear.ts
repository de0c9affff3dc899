// One observer for every element waiting to be near the screen; it lives as long as any waits.
let observer: IntersectionObserver | null = null;
const waiting = new Map<Element, () => void>();

// About a screen above and below what is shown, so content is ready before it scrolls in.
const MARGIN = '100% 0px';

function seen(entries: IntersectionObserverEntry[]): void {
  for (const entry of entries) {
    if (!entry.isIntersecting) continue;
    const show = waiting.get(entry.target);
    stop(entry.target);
    show?.();
  }
}

function stop(element: Element): void {
  if (!waiting.delete(element)) return;
  observer?.unobserve(element);
  if (waiting.size === 0) {
    observer?.disconnect();
    observer = null;
  }
}

/**
 * Runs `show` once, when `element` comes within about a screen of the visible part of the page (at
 * once where nothing can tell); returns how to stop waiting.
 */
export function whenNear(element: Element, show: () => void): () => void {
  if (typeof IntersectionObserver === 'undefined') {
    show();
    return () => undefined;
  }
  observer ??= new IntersectionObserver(seen, { rootMargin: MARGIN });
  waiting.set(element, show);
  observer.observe(element);
  return () => stop(element);
}
