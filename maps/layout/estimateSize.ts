import type { MapNode } from '../model/records';

/** A card size in pixels. */
export interface Size {
  readonly w: number;
  readonly h: number;
}

/** Measures of the size model by size class 1 to 4. */
const CLASSES = {
  1: { max: 200, perChar: 6.4, padX: 46, line: 16, padY: 12 },
  2: { max: 250, perChar: 7.2, padX: 56, line: 18, padY: 18 },
  3: { max: 280, perChar: 8.2, padX: 64, line: 20, padY: 22 },
  4: { max: 340, perChar: 11, padX: 80, line: 28, padY: 32 },
} as const;

/** The size a card is expected to take before it has been measured on screen. */
export function estimateSize(node: Pick<MapNode, 'title' | 'size' | 'icon' | 'category' | 'tags' | 'description'>): Size {
  const c = CLASSES[node.size];
  const t = c.padX + (node.title || 'Untitled').length * c.perChar + (node.icon ? 18 : 0);
  const lines = Math.ceil(t / c.max);
  let w = Math.min(c.max, Math.max(70, t));
  let h = c.padY + lines * c.line + (node.category || node.tags.length > 0 ? 14 : 0);
  const description = node.description.trim();
  if (node.size >= 2 && description !== '') {
    const d = description.length * 6.1;
    w = Math.max(w, Math.min(c.max, 42 + Math.min(234, d)));
    h += Math.min(2, Math.ceil(d / 234)) * 17 + 3;
  }
  return { w, h };
}
