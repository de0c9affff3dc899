import type { Block } from './blockJson';

type Writable = { attrs?: Record<string, unknown>; content?: Writable[] };

/** A deep copy of the blocks without any `id` attribute, so editors give the copies fresh ids. */
export function stripIds(blocks: readonly Block[]): Block[] {
  const copy = structuredClone(blocks) as unknown as Writable[];
  const strip = (block: Writable): void => {
    if (block.attrs) delete block.attrs.id;
    block.content?.forEach(strip);
  };
  copy.forEach(strip);
  return copy as Block[];
}
