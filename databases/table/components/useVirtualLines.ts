import { useEffect, useLayoutEffect, useMemo, useState, type RefObject } from 'react';
import { useStore } from '../../../core/state';
import { LineHeights } from '../LineHeights';
import { lineOffsets, visibleRange, type VirtualRange } from '../virtualWindow';

/** How far beyond the visible band lines are drawn, in pixels, so a quick scroll shows no gap. */
const MARGIN = 600;
/** The band is kept in steps of this many pixels, so scrolling redraws every few lines, not every frame. */
const STEP = 120;

/** What the body needs to draw a long list of lines: the range, and a way to bring a line into view. */
export interface VirtualLines {
  readonly range: VirtualRange;
  /** Scrolls until the line at the index is inside the visible band, and draws that band at once. */
  scrollToLine(index: number): void;
}

interface Band {
  readonly top: number;
  readonly bottom: number;
}

// The nearest ancestor that scrolls vertically; the page itself when none does.
function scrollParent(element: HTMLElement): HTMLElement | null {
  for (let node = element.parentElement; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if ((overflowY === 'auto' || overflowY === 'scroll') && node.scrollHeight > node.clientHeight) return node;
  }
  return null;
}

function viewport(parent: HTMLElement | null): Band {
  if (!parent) return { top: 0, bottom: window.innerHeight };
  const box = parent.getBoundingClientRect();
  return { top: Math.max(0, box.top), bottom: Math.min(window.innerHeight, box.bottom) };
}

// The visible part of the body in the body's own coordinates, widened to whole steps.
function bandOf(body: HTMLElement): Band {
  const view = viewport(scrollParent(body));
  const top = body.getBoundingClientRect().top;
  return { top: Math.floor((view.top - top) / STEP) * STEP, bottom: Math.ceil((view.bottom - top) / STEP) * STEP };
}

/**
 * Draws only the lines of a body that meet whatever scrolls it (its scrolling ancestor or the
 * page) plus a margin. Lines are `estimate` high; given their ids, drawn lines (`data-line`
 * children of the body) are measured as they change size instead, so wrapped text of any height
 * keeps the spacers right.
 */
export function useVirtualLines(
  body: RefObject<HTMLElement | null>,
  count: number,
  estimate: (index: number) => number,
  measuredIds: readonly string[] | null,
): VirtualLines {
  const [heights] = useState(() => new LineHeights());
  const measured = useStore(heights);
  const offsets = useMemo(() => {
    if (measuredIds) return heights.offsets(measuredIds, estimate);
    const fixed = new Float64Array(count);
    for (let i = 0; i < count; i++) fixed[i] = estimate(i);
    return lineOffsets(fixed);
    // The version stands for the measured heights the offsets are built from.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [heights, measuredIds, count, estimate, measured]);
  const [band, setBand] = useState<Band>(() => ({ top: 0, bottom: Math.ceil(window.innerHeight / STEP) * STEP }));
  const range = useMemo(() => visibleRange(offsets, band.top, band.bottom, MARGIN), [offsets, band]);

  useEffect(() => {
    const element = body.current;
    if (!element) return;
    let frame = 0;
    const follow = () => {
      if (frame) return;
      frame = requestAnimationFrame(() => {
        frame = 0;
        const next = bandOf(element);
        setBand((current) => (current.top === next.top && current.bottom === next.bottom ? current : next));
      });
    };
    const resizes = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(follow);
    resizes?.observe(element);
    document.addEventListener('scroll', follow, { capture: true, passive: true });
    window.addEventListener('resize', follow);
    follow();
    return () => {
      cancelAnimationFrame(frame);
      resizes?.disconnect();
      document.removeEventListener('scroll', follow, { capture: true });
      window.removeEventListener('resize', follow);
    };
  }, [body]);

  // Measure the drawn lines as they change size; a changed height moves the spacers.
  useLayoutEffect(() => {
    const element = body.current;
    if (!element || !measuredIds || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver((entries) => {
      for (const entry of entries) {
        const line = entry.target as HTMLElement;
        if (line.dataset.line) heights.set(line.dataset.line, line.offsetHeight);
      }
    });
    for (const line of element.querySelectorAll<HTMLElement>(':scope > [data-line]')) observer.observe(line);
    return () => observer.disconnect();
  }, [body, heights, range, measuredIds]);

  const scrollToLine = (index: number) => {
    const element = body.current;
    if (!element || index < 0 || index >= count) return;
    const parent = scrollParent(element);
    const view = viewport(parent);
    const origin = element.getBoundingClientRect().top;
    const top = origin + (offsets[index] as number);
    const bottom = origin + (offsets[index + 1] as number);
    const by = top < view.top ? top - view.top : bottom > view.bottom ? bottom - view.bottom : 0;
    if (by === 0) return;
    if (parent) parent.scrollTop += by;
    else window.scrollBy(0, by);
    // Draw the new band now rather than on the scroll event, so a key pressed next finds its line.
    const next = bandOf(element);
    setBand((current) => (current.top === next.top && current.bottom === next.bottom ? current : next));
  };

  return { range, scrollToLine };
}
