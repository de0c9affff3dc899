import { useEffect, useMemo, useState } from 'react';
import { Shuffle } from 'lucide-react';
import { loadEmojiSet, randomEmoji, searchEmoji, type EmojiEntry, type EmojiSet } from '../emojiSet';
import { readRecent, rememberEmoji } from '../recentEmoji';

function browserStorage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

/** The emoji set once it has loaded; null while loading or when it cannot be loaded. */
function useEmojiSet(): EmojiSet | null {
  const [set, setSet] = useState<EmojiSet | null>(null);
  useEffect(() => {
    let live = true;
    // A failed load leaves the picker at "Loading…"; the next picker tries again.
    loadEmojiSet().then(
      (loaded) => live && setSet(loaded),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);
  return set;
}

function EmojiGrid({ title, emojis, onPick }: { title: string; emojis: readonly EmojiEntry[]; onPick: (emoji: EmojiEntry) => void }) {
  return (
    <section className="emoji-section" aria-label={title}>
      <h4 className="emoji-section-title">{title}</h4>
      <div className="emoji-grid">
        {emojis.map((emoji) => (
          <button
            key={emoji.id}
            type="button"
            className="emoji-button"
            aria-label={emoji.name}
            title={emoji.name}
            onClick={() => onPick(emoji)}
          >
            {emoji.native}
          </button>
        ))}
      </div>
    </section>
  );
}

/**
 * The emoji picker of page icons and callouts: a filter, a random pick, an optional "Remove",
 * the recent emoji and the categories. A pick goes to the front of the recent list.
 */
export function EmojiPicker({ onPick, onRemove }: { onPick: (emoji: string) => void; onRemove?: () => void }) {
  const set = useEmojiSet();
  const [filter, setFilter] = useState('');
  const byNative = useMemo(() => new Map(set?.all.map((emoji) => [emoji.native, emoji])), [set]);
  const [recent] = useState(() => readRecent(browserStorage()));
  const pick = (emoji: EmojiEntry) => {
    rememberEmoji(browserStorage(), emoji.native);
    onPick(emoji.native);
  };
  const results = set && filter.trim() !== '' ? searchEmoji(set, filter) : null;
  const recentEntries = recent.map(
    (native): EmojiEntry => byNative.get(native) ?? { id: native, name: native, keywords: [], native },
  );

  return (
    <div className="emoji-picker">
      <div className="emoji-toolbar">
        <input
          className="text-field"
          placeholder="Filter…"
          aria-label="Search emoji"
          value={filter}
          autoFocus
          onChange={(event) => setFilter(event.target.value)}
          onKeyDown={(event) => {
            const first = results?.[0];
            if (event.key !== 'Enter' || !first) return;
            event.preventDefault();
            pick(first);
          }}
        />
        <button
          type="button"
          className="button"
          disabled={!set}
          title="Random"
          onClick={() => {
            const emoji = set && randomEmoji(set);
            if (emoji) pick(emoji);
          }}
        >
          <Shuffle size={14} aria-hidden />
          Random
        </button>
        {onRemove && (
          <button type="button" className="button" onClick={onRemove}>
            Remove
          </button>
        )}
      </div>
      <div className="emoji-scroll">
        {!set ? (
          <p className="emoji-loading muted">Loading…</p>
        ) : results ? (
          results.length === 0 ? (
            <h4 className="emoji-section-title">No emoji found</h4>
          ) : (
            <EmojiGrid title="Results" emojis={results} onPick={pick} />
          )
        ) : (
          <>
            {recentEntries.length > 0 && <EmojiGrid title="Recent" emojis={recentEntries} onPick={pick} />}
            {set.categories.map((category) => (
              <EmojiGrid key={category.id} title={category.title} emojis={category.emojis} onPick={pick} />
            ))}
          </>
        )}
      </div>
    </div>
  );
}
