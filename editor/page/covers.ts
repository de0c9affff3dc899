/** The colours a plain cover can have, in the order the gallery shows them. */
export const COVER_COLORS = ['red', 'orange', 'yellow', 'green', 'blue', 'purple', 'pink', 'gray'] as const;

/** A plain cover colour. */
export type CoverColor = (typeof COVER_COLORS)[number];

/** How many built-in gradients there are. */
export const GRADIENT_COUNT = 8;

/** What a stored `cover` value shows. */
export type Cover =
  | { readonly kind: 'gradient'; readonly n: number }
  | { readonly kind: 'color'; readonly color: CoverColor }
  | { readonly kind: 'image'; readonly src: string };

const COLORS: ReadonlySet<string> = new Set(COVER_COLORS);

/** Reads a stored cover; anything that is no gradient or colour is an image reference. */
export function parseCover(cover: string | null): Cover | null {
  if (cover === null || cover === '') return null;
  if (cover.startsWith('gradient:')) {
    const n = Number(cover.slice('gradient:'.length));
    if (Number.isInteger(n) && n >= 1 && n <= GRADIENT_COUNT) return { kind: 'gradient', n };
  }
  if (cover.startsWith('color:')) {
    const color = cover.slice('color:'.length);
    if (COLORS.has(color)) return { kind: 'color', color: color as CoverColor };
  }
  return { kind: 'image', src: cover };
}

/** The stored form of a gradient cover. */
export function gradientCover(n: number): string {
  return `gradient:${n}`;
}

/** The stored form of a colour cover. */
export function colorCover(color: CoverColor): string {
  return `color:${color}`;
}

/** A cover with one of the built-in gradients picked at random; `random` gives [0, 1). */
export function randomGradientCover(random: () => number = Math.random): string {
  return gradientCover(1 + Math.min(GRADIENT_COUNT - 1, Math.floor(random() * GRADIENT_COUNT)));
}

// Only https pictures get past the interface's content policy; an http cover would stay empty.
const IMAGE_LINK = /^https:\/\/\S+$/i;

/** The trimmed link when it is an "https://" address without spaces, else null. */
export function imageLink(text: string): string | null {
  const link = text.trim();
  return IMAGE_LINK.test(link) ? link : null;
}

/** The height used for repositioning when the cover cannot be measured. */
const FALLBACK_HEIGHT = 280;

/**
 * The cover position after the pointer moved `dy` pixels down (negative: up) from `start`
 * percent. The image follows the pointer, so dragging it down brings its top into view;
 * the result stays within 0 and 100.
 */
export function repositioned(start: number, dy: number, coverHeight: number): number {
  const height = coverHeight > 0 ? coverHeight : FALLBACK_HEIGHT;
  return Math.min(100, Math.max(0, start - (dy / height) * 100));
}
