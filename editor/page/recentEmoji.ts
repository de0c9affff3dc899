/** The local-storage key of the recently picked emoji. */
export const RECENT_EMOJI_KEY = 'emoji-recent';

/** How many recent emoji are kept. */
export const RECENT_LIMIT = 24;

/** The part of local storage the recent list needs. */
export type RecentStorage = Pick<Storage, 'getItem' | 'setItem'>;

/** The recent emoji, most recent first; unreadable content counts as empty. */
export function readRecent(storage: RecentStorage | null): string[] {
  try {
    const stored: unknown = JSON.parse(storage?.getItem(RECENT_EMOJI_KEY) ?? '[]');
    return Array.isArray(stored) ? stored.filter((entry): entry is string => typeof entry === 'string') : [];
  } catch {
    return [];
  }
}

/** The list with the emoji in front, its earlier occurrence removed, at most 24 long. */
export function withRecent(recent: readonly string[], emoji: string): string[] {
  return [emoji, ...recent.filter((entry) => entry !== emoji)].slice(0, RECENT_LIMIT);
}

/** Puts a picked emoji at the front of the stored list; a failed write is ignored. */
export function rememberEmoji(storage: RecentStorage | null, emoji: string): string[] {
  const next = withRecent(readRecent(storage), emoji);
  try {
    storage?.setItem(RECENT_EMOJI_KEY, JSON.stringify(next));
  } catch {
    // Quota or private mode: the pick still goes through.
  }
  return next;
}
