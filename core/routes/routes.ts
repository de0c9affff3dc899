/** A parsed address hash: which view is current. */
export type Route =
  | { readonly name: 'page'; readonly id: string; readonly block: string | null }
  | { readonly name: 'home' }
  | { readonly name: 'inbox' }
  | { readonly name: 'maps' }
  | { readonly name: 'invite'; readonly token: string }
  | { readonly name: 'duplicate'; readonly slug: string };

const HOME: Route = Object.freeze({ name: 'home' });
const INBOX: Route = Object.freeze({ name: 'inbox' });
const MAPS: Route = Object.freeze({ name: 'maps' });

// A malformed escape ("%E0%A4%A", "100%") must not bring the application down: the
// segment is taken as it is written.
function decode(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

/** Reads an address hash; anything that matches nothing is the home route. */
export function parseRoute(hash: string): Route {
  const text = hash.startsWith('#') ? hash.slice(1) : hash;
  const [path = '', query = ''] = text.split('?');
  const segments = path.split('/').filter((segment) => segment !== '');
  const [head, next] = segments;
  switch (head) {
    case 'page':
      return next === undefined ? HOME : { name: 'page', id: decode(next), block: new URLSearchParams(query).get('block') };
    case 'inbox':
      return INBOX;
    case 'maps':
      return MAPS;
    case 'invite':
      return next === undefined ? HOME : { name: 'invite', token: decode(next) };
    case 'duplicate':
      return next === undefined ? HOME : { name: 'duplicate', slug: decode(next) };
    default:
      return HOME;
  }
}

/** The hash of a page, optionally naming one of its blocks. */
export function pageRoute(id: string, blockId?: string | null): string {
  return blockId ? `#/page/${id}?block=${encodeURIComponent(blockId)}` : `#/page/${id}`;
}

/** The hash of a route. */
export function routeHash(route: Route): string {
  switch (route.name) {
    case 'page':
      return pageRoute(route.id, route.block);
    case 'home':
      return '#/home';
    case 'inbox':
      return '#/inbox';
    case 'maps':
      return '#/maps';
    case 'invite':
      return `#/invite/${encodeURIComponent(route.token)}`;
    case 'duplicate':
      return `#/duplicate/${encodeURIComponent(route.slug)}`;
    default: {
      const never: never = route;
      throw new Error(`Unknown route ${JSON.stringify(never)}`);
    }
  }
}

/** The part of the address that routes live in. */
export type HashLocation = Pick<Location, 'hash'>;

/** Sets the address hash, unless it already is that hash, so no duplicate history entry appears. */
export function navigate(hash: string, location: HashLocation = window.location): void {
  const wanted = hash.startsWith('#') ? hash : `#${hash}`;
  if (location.hash === wanted) return;
  location.hash = wanted;
}

/** The absolute link of a page or block: origin, path and the page route. */
export function absoluteLink(
  location: Pick<Location, 'origin' | 'pathname'>,
  pageId: string,
  blockId?: string | null,
): string {
  return `${location.origin}${location.pathname}${pageRoute(pageId, blockId)}`;
}
