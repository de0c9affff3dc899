import { describe, expect, it } from 'vitest';
import { blockSchema } from '../schema/blockSchema';
import { sameEntries, tocEntries } from './tocEntries';

const schema = blockSchema();
const text = (value: string) => (value ? [{ type: 'text', text: value }] : []);
const heading = (level: number, value: string) => ({ type: 'heading', attrs: { level }, content: text(value) });
const toggle = (level: number, summary: string, inner: object[] = [{ type: 'paragraph' }]) => ({
  type: 'details',
  attrs: { level },
  content: [
    { type: 'detailsSummary', content: text(summary) },
    { type: 'detailsContent', content: inner },
  ],
});
const page = (...blocks: object[]) => schema.nodeFromJSON({ type: 'doc', content: blocks });

describe('table of contents', () => {
  it('lists headings and leveled toggles in document order, nested ones included', () => {
    const doc = page(
      heading(1, 'Intro'),
      { type: 'paragraph', content: text('body') },
      toggle(0, 'plain toggle', [heading(3, 'Inside a toggle')]),
      toggle(2, 'Leveled'),
      { type: 'callout', content: [heading(2, '')] },
    );
    expect(tocEntries(doc).map(({ level, text: value }) => [level, value])).toEqual([
      [1, 'Intro'],
      [3, 'Inside a toggle'],
      [2, 'Leveled'],
      [2, ''],
    ]);
  });

  it('points each entry at its block', () => {
    const doc = page({ type: 'paragraph', content: text('x') }, heading(2, 'Two'));
    const [entry] = tocEntries(doc);
    expect(doc.nodeAt(entry!.pos)?.type.name).toBe('heading');
  });

  it('reads the same after an edit that only moves the headings', () => {
    const before = tocEntries(page(heading(1, 'A')));
    const after = tocEntries(page({ type: 'paragraph', content: text('typed') }, heading(1, 'A')));
    expect(sameEntries(before, after)).toBe(true);
    expect(sameEntries(before, tocEntries(page(heading(1, 'B'))))).toBe(false);
    expect(tocEntries(page({ type: 'paragraph' }))).toEqual([]);
  });
});
