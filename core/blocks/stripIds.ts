import { newId } from '../ids';
import type { Block } from './blockJson';

type Writable = { type?: string; attrs?: Record<string, unknown>; content?: Writable[] };

/**
 * A deep copy of the blocks without their block ids, so editors give the copies fresh ids,
 * and with a fresh `mentionId` on every mention, so a copy never shares its original's reminder.
 */
export function stripIds(blocks: readonly Block[]): Block[] {
  const copy = structuredClone(blocks) as unknown as Writable[];
  const strip = (block: Writable): void => {
    // A mention's `id` names what it mentions (a page, a person, a date), not the block.
    if (block.type === 'mention' && block.attrs) block.attrs.mentionId = newId('mention');
    else if (block.attrs) delete block.attrs.id;
    block.content?.forEach(strip);
  };
  copy.forEach(strip);
  return copy as Block[];
}
