import { newId } from '../ids';
import type { Block } from './blockJson';

type Writable = { type?: string; attrs?: Record<string, unknown>; content?: Writable[] };

/**
 * A deep copy of the blocks without any `id` attribute, so editors give the copies fresh ids,
 * and with a fresh `mentionId` on every mention, so a copy never shares its original's reminder.
 */
export function stripIds(blocks: readonly Block[]): Block[] {
  const copy = structuredClone(blocks) as unknown as Writable[];
  const strip = (block: Writable): void => {
    if (block.attrs) delete block.attrs.id;
    if (block.type === 'mention' && block.attrs) block.attrs.mentionId = newId('mention');
    block.content?.forEach(strip);
  };
  copy.forEach(strip);
  return copy as Block[];
}
