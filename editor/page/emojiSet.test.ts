import { describe, expect, it } from 'vitest';
import { loadEmojiSet, randomEmoji, searchEmoji } from './emojiSet';

describe('the emoji set', () => {
  it('shows the eight categories with their titles, each emoji in its first skin', async () => {
    const set = await loadEmojiSet();
    expect(set.categories.map((category) => category.title)).toEqual([
      'People',
      'Animals & nature',
      'Food & drink',
      'Activity',
      'Travel & places',
      'Objects',
      'Symbols',
      'Flags',
    ]);
    const thumbs = set.all.find((emoji) => emoji.id === '+1');
    expect(thumbs?.native).toBe('👍');
    expect(randomEmoji(set, () => 0)).toBe(set.all[0]);
  });

  it('matches every filter term in the id, name or keywords', async () => {
    const set = await loadEmojiSet();
    const results = searchEmoji(set, '  Red   HEART ');
    expect(results.map((emoji) => emoji.id)).toContain('heart');
    for (const emoji of results) {
      for (const term of ['red', 'heart']) {
        const fields = [emoji.id, emoji.name.toLowerCase(), ...emoji.keywords];
        expect(fields.some((field) => field.includes(term))).toBe(true);
      }
    }
    expect(searchEmoji(set, 'a')).toHaveLength(160);
    expect(searchEmoji(set, 'zzzqqq')).toEqual([]);
  });

  it.each([
    ['rocket', '🚀'],
    ['Red Heart', '❤️'],
  ])('puts the emoji named exactly %j first', async (filter, first) => {
    const set = await loadEmojiSet();
    expect(searchEmoji(set, filter)[0]?.native).toBe(first);
  });
});
