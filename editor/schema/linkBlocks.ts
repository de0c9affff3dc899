import { atomBlock } from './atomBlock';
import { safeUrl } from './safeUrl';
import { embedView } from '../views/embedView';
import { bookmarkView } from '../views/bookmarkView';

/** A link preview card. */
export const Bookmark = atomBlock({
  name: 'bookmark',
  attributes: {
    url: { default: null, kind: 'url' },
    title: { default: null },
    description: { default: null },
    image: { default: null, kind: 'url' },
    icon: { default: null, kind: 'url' },
  },
  children: (node) => {
    const url = safeUrl(node.attrs.url);
    return [['a', { href: url }, String(node.attrs.title || url || '')]];
  },
  describe: (node) => `Bookmark · ${String(node.attrs.title || safeUrl(node.attrs.url) || 'no link yet')}`,
  view: bookmarkView,
});

/** Content of an outside service shown in a frame. */
export const Embed = atomBlock({
  name: 'embed',
  attributes: {
    url: { default: null, kind: 'url' },
    provider: { default: null },
    height: { default: 400, kind: 'size' },
  },
  children: (node) => {
    const url = safeUrl(node.attrs.url);
    return [['a', { href: url }, url ?? '']];
  },
  describe: (node) => `Embed · ${safeUrl(node.attrs.url) ?? 'no link yet'}`,
  view: embedView,
});
