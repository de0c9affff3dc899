import { describe, expect, it } from 'vitest';
import type { EditorHost } from '../../core/app';
import { blockSchema } from '../schema/blockSchema';
import { blockMenuItems, colorChoices } from './blockMenuItems';

const schema = blockSchema();
const withId = schema.nodes.paragraph!.create({ id: 'abcdefghij' });
const withoutId = schema.nodes.horizontalRule!.create();
const features = { databases: false, comments: true, mentions: false };
const host = { features, comments: {} } as unknown as EditorHost;
const withoutComments = { features: { ...features, comments: false }, comments: {} } as unknown as EditorHost;
const labels = (...args: Parameters<typeof blockMenuItems>) => blockMenuItems(...args).map((item) => item.label);

describe('blockMenuItems', () => {
  it.each([
    ['one paragraph with an id', withId, false, host, ['Turn into', 'Color', 'Comment', 'Copy link to block', 'Duplicate', 'Move to', 'Delete']],
    ['a block range', withId, true, host, ['Duplicate', 'Move to', 'Delete']],
    ['a paragraph while comments are not offered', withId, false, withoutComments, ['Turn into', 'Color', 'Copy link to block', 'Duplicate', 'Move to', 'Delete']],
    ['a divider without an id, no host', withoutId, false, null, ['Color', 'Duplicate', 'Delete']],
  ] as const)('offers the actions for %s', (_name, block, multi, menuHost, expected) => {
    expect(labels(block, multi, menuHost, '', '⌘')).toEqual(expected);
  });

  it('keeps the actions whose label and keywords hold every word of the search', () => {
    expect(labels(withId, false, host, 'BACK colour', 'Ctrl+')).toEqual(['Color']);
    expect(labels(withId, false, host, 'change', 'Ctrl+')).toEqual(['Turn into']);
    expect(blockMenuItems(withId, false, host, 'dup', 'Ctrl+')[0]?.hint).toBe('Ctrl+D');
  });

  it('lists the ten text and then the ten background colours', () => {
    const choices = colorChoices();
    expect(choices.map((choice) => choice.label).slice(0, 2)).toEqual(['Default text', 'Gray text']);
    expect(choices.slice(10).map((choice) => choice.value)).toEqual([
      null, 'gray_background', 'brown_background', 'orange_background', 'yellow_background',
      'green_background', 'blue_background', 'purple_background', 'pink_background', 'red_background',
    ]);
  });
});
