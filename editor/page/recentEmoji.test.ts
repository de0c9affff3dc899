import { describe, expect, it } from 'vitest';
import { readRecent, rememberEmoji, RECENT_EMOJI_KEY } from './recentEmoji';

function memoryStorage(initial?: string) {
  const items = new Map<string, string>(initial === undefined ? [] : [[RECENT_EMOJI_KEY, initial]]);
  return {
    getItem: (key: string) => items.get(key) ?? null,
    setItem: (key: string, value: string) => void items.set(key, value),
  };
}

describe('recent emoji', () => {
  it('keeps one entry per emoji, most recent first, at most 24', () => {
    const storage = memoryStorage();
    rememberEmoji(storage, '😀');
    rememberEmoji(storage, '🎉');
    expect(rememberEmoji(storage, '😀')).toEqual(['😀', '🎉']);
    const many = Array.from({ length: 25 }, (_, i) => String.fromCodePoint(0x1f400 + i));
    for (const emoji of many) rememberEmoji(storage, emoji);
    const recent = readRecent(storage);
    expect(recent).toHaveLength(24);
    expect(recent[0]).toBe(many[24]);
    expect(recent).not.toContain(many[0]);
  });

  it.each(['not json', '{"a":1}', '[1,"🎉",null]'])('reads %j as what it can', (text) => {
    expect(readRecent(memoryStorage(text))).toEqual(text.includes('🎉') ? ['🎉'] : []);
  });

  it('still gives the list when storing fails', () => {
    const storage = {
      getItem: () => null,
      setItem: () => {
        throw new Error('quota');
      },
    };
    expect(rememberEmoji(storage, '🎉')).toEqual(['🎉']);
  });
});
