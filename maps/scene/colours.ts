import { PALETTE } from '../model/records';

/** The colour name of an idea: its own palette colour, else one picked by its category, else null (default). */
export function colourName(node: { colour: string | null; category: string | null }): (typeof PALETTE)[number] | null {
  if (node.colour !== null && (PALETTE as readonly string[]).includes(node.colour)) return node.colour as (typeof PALETTE)[number];
  if (node.category === null) return null;
  let hash = 0;
  const text = node.category.toLowerCase();
  for (let i = 0; i < text.length; i++) hash = (Math.imul(hash, 31) + text.charCodeAt(i)) | 0;
  return PALETTE[Math.abs(hash) % PALETTE.length]!;
}

/** The style variable holding an idea's colour. */
export function colourVar(node: { colour: string | null; category: string | null }): string {
  return `--nm-c-${colourName(node) ?? 'default'}`;
}

/** The living layer's colours and the idea palette, read from the canvas style of the current theme. */
export function readLivingColours(el: Element): { glow: string; impulse: string; spark: string; palette: Record<string, string> } {
  const style = getComputedStyle(el);
  const v = (name: string) => style.getPropertyValue(name).trim();
  const palette: Record<string, string> = { default: v('--nm-c-default') };
  for (const name of PALETTE) palette[name] = v(`--nm-c-${name}`);
  return { glow: v('--nm-glow'), impulse: v('--nm-impulse'), spark: v('--nm-spark'), palette };
}
