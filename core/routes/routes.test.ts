import { describe, expect, it } from 'vitest';
import { navigate, pageRoute, parseRoute, routeHash, type Route } from './routes';

describe('parseRoute', () => {
  it.each<[string, Route]>([
    ['', { name: 'home' }],
    ['#', { name: 'home' }],
    ['#/home', { name: 'home' }],
    ['#/nowhere/at/all', { name: 'home' }],
    ['#/page/', { name: 'home' }],
    ['#/page/abc123def456', { name: 'page', id: 'abc123def456', block: null }],
    ['#//page//abc', { name: 'page', id: 'abc', block: null }],
    ['#/page/abc?block=x%20y', { name: 'page', id: 'abc', block: 'x y' }],
    ['#/page/abc?other=1&block=b1', { name: 'page', id: 'abc', block: 'b1' }],
    ['#/page/abc?block=b1?block=b2', { name: 'page', id: 'abc', block: 'b1' }],
    ['#/inbox', { name: 'inbox' }],
    ['#/maps', { name: 'maps' }],
    ['#/invite/a%2Fb', { name: 'invite', token: 'a/b' }],
    ['#/invite', { name: 'home' }],
    ['#/duplicate/my%20page', { name: 'duplicate', slug: 'my page' }],
    // Malformed escapes are read as written instead of throwing.
    ['#/invite/100%', { name: 'invite', token: '100%' }],
    ['#/page/ab%E0%A4%A', { name: 'page', id: 'ab%E0%A4%A', block: null }],
  ])('%s', (hash, route) => {
    expect(parseRoute(hash)).toEqual(route);
  });

  it('reads back what routeHash writes', () => {
    const routes: Route[] = [
      { name: 'page', id: 'p1', block: 'a b&c' },
      { name: 'invite', token: 't/1?x' },
      { name: 'duplicate', slug: 'été' },
      { name: 'inbox' },
    ];
    for (const route of routes) expect(parseRoute(routeHash(route))).toEqual(route);
  });
});

describe('pageRoute', () => {
  it.each([
    ['p1', undefined, '#/page/p1'],
    ['p1', 'x y', '#/page/p1?block=x%20y'],
  ])('%s with block %j gives %s', (id, block, hash) => {
    expect(pageRoute(id, block)).toBe(hash);
  });
});

describe('navigate', () => {
  it('sets the hash only when it differs', () => {
    const writes: string[] = [];
    let hash = '#/home';
    const location = {
      get hash() {
        return hash;
      },
      set hash(value: string) {
        writes.push(value);
        hash = value;
      },
    };
    navigate('#/home', location);
    navigate('#/page/p1', location);
    navigate('/page/p1', location);
    expect(writes).toEqual(['#/page/p1']);
  });
});
