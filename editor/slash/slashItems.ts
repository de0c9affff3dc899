import Fuse from 'fuse.js';
import type { EditorHost } from '../../core/app';
import { BlockCatalogue, type SlashItem } from './catalogue';

const fuzzy = new Fuse(BlockCatalogue, {
  keys: [
    { name: 'label', weight: 3 },
    { name: 'keywords', weight: 2 },
    { name: 'description', weight: 0.5 },
  ],
  threshold: 0.35,
  ignoreLocation: true,
});

/** How directly an item answers a query: by label start, label word start, keyword start; 3 is no direct hit. */
function directScore(item: SlashItem, query: string): number {
  const label = item.label.toLowerCase();
  if (label.startsWith(query)) return 0;
  if (label.split(/[\s-]+/).some((word) => word.startsWith(query))) return 1;
  if (item.keywords.some((keyword) => keyword.toLowerCase().startsWith(query))) return 2;
  return 3;
}

/**
 * The slash menu's items for a query: without one, the whole catalogue but the
 * per-service embeds; with one, the direct hits by score and then the fuzzy hits. Items
 * that need something of the host are offered only when it has it.
 */
export function slashItems(query: string, host: EditorHost | null): SlashItem[] {
  const q = query.trim().toLowerCase();
  let items: SlashItem[];
  if (q === '') items = BlockCatalogue.filter((item) => !item.id.startsWith('embed-'));
  else {
    const direct = BlockCatalogue.map((item, index) => ({ item, index, score: directScore(item, q) }))
      .filter((entry) => entry.score < 3)
      .sort((a, b) => a.score - b.score || a.index - b.index)
      .map((entry) => entry.item);
    const seen = new Set(direct);
    items = [...direct, ...fuzzy.search(q).map((result) => result.item).filter((item) => !seen.has(item))];
  }
  return items.filter((item) => !item.available || (host !== null && item.available(host)));
}
