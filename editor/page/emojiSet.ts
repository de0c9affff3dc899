import type { EmojiMartData } from '@emoji-mart/data';

/** One emoji as the picker uses it: always in its first skin variant. */
export interface EmojiEntry {
  readonly id: string;
  readonly name: string;
  readonly keywords: readonly string[];
  /** The emoji text. */
  readonly native: string;
}

/** A category of the picker, with its title. */
export interface EmojiCategory {
  readonly id: string;
  readonly title: string;
  readonly emojis: readonly EmojiEntry[];
}

/** The picker's emoji: the shown categories in the data set's order, and all their emoji in that order. */
export interface EmojiSet {
  readonly categories: readonly EmojiCategory[];
  readonly all: readonly EmojiEntry[];
}

/** The categories shown, with their titles; others in the data set are left out. */
const CATEGORY_TITLES: Readonly<Record<string, string>> = {
  people: 'People',
  nature: 'Animals & nature',
  foods: 'Food & drink',
  activity: 'Activity',
  places: 'Travel & places',
  objects: 'Objects',
  symbols: 'Symbols',
  flags: 'Flags',
};

/** How many matches a filter shows at most. */
export const RESULT_LIMIT = 160;

/** Builds the picker's set from the emoji data. */
export function buildEmojiSet(data: EmojiMartData): EmojiSet {
  const entries = new Map<string, EmojiEntry>();
  for (const emoji of Object.values(data.emojis)) {
    const native = emoji.skins[0]?.native;
    if (native !== undefined) entries.set(emoji.id, { id: emoji.id, name: emoji.name, keywords: emoji.keywords, native });
  }
  const categories = data.categories.flatMap((category) => {
    const title = CATEGORY_TITLES[category.id];
    if (title === undefined) return [];
    return [{ id: category.id, title, emojis: category.emojis.flatMap((id) => entries.get(id) ?? []) }];
  });
  return { categories, all: categories.flatMap((category) => category.emojis) };
}

let loading: Promise<EmojiSet> | null = null;

/** Loads the emoji data on first use (a separate chunk of the bundle); a failed load is retried next time. */
export function loadEmojiSet(): Promise<EmojiSet> {
  loading ??= import('@emoji-mart/data').then(
    (module) => buildEmojiSet((module.default ?? module) as EmojiMartData),
    (error: unknown) => {
      loading = null;
      throw error;
    },
  );
  return loading;
}

/**
 * The emoji matching a filter: it is lower-cased and split at whitespace, and every term must
 * occur in the id, the lower-cased name or one of the keywords. Emoji named exactly by the filter
 * come first (Enter picks the first), the others keep the set's order. At most 160.
 */
export function searchEmoji(set: EmojiSet, filter: string, limit = RESULT_LIMIT): EmojiEntry[] {
  const terms = filter.toLowerCase().split(/\s+/).filter((term) => term !== '');
  const phrase = terms.join(' ');
  const exact: EmojiEntry[] = [];
  const others: EmojiEntry[] = [];
  for (const emoji of set.all) {
    const name = emoji.name.toLowerCase();
    const matches = terms.every(
      (term) => emoji.id.includes(term) || name.includes(term) || emoji.keywords.some((keyword) => keyword.includes(term)),
    );
    if (!matches) continue;
    if (name === phrase || emoji.id === phrase) exact.push(emoji);
    else if (others.length < limit) others.push(emoji);
  }
  return [...exact, ...others].slice(0, limit);
}

/** An emoji picked uniformly from all of them; `random` gives [0, 1). */
export function randomEmoji(set: EmojiSet, random: () => number = Math.random): EmojiEntry | undefined {
  return set.all[Math.floor(random() * set.all.length)];
}
