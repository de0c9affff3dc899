// @vitest-environment jsdom
import { afterEach, expect, it, vi } from 'vitest';
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import type * as Y from 'yjs';
import { AppController, isFresh } from '../../../core/app';
import type { PersistenceFactory } from '../../../core/storage';
import { testServices } from '../../../tests/helpers';
import { usePageDoc, type PageDoc } from './usePageDoc';


(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root | null = null;
afterEach(() => {
  act(() => root?.unmount());
  root = null;
});

/** Documents in memory; once `slow` is set, page bodies load only when `load` is called. */
function slowPages() {
  let load: () => void = () => {};
  const loaded = new Promise<void>((resolve) => (load = resolve));
  const state = { slow: false };
  const factory: PersistenceFactory = {
    open: (name: string, _doc: Y.Doc) => ({
      whenSynced: state.slow && name.startsWith('page:') ? loaded : Promise.resolve(),
      flush: async () => {},
      destroy: async () => {},
    }),
  };
  return { factory, load, state };
}

function Probe({ app, pageId, seen }: { app: AppController; pageId: string; seen: (doc: PageDoc | null) => void }) {
  seen(usePageDoc(app, pageId, true));
  return null;
}

it.each([
  ['a fresh page is usable before its stored updates load', 0, true],
  ['an older page waits for them', 60_000, false],
])('%s', async (_name, age, atOnce) => {
  const { factory, load, state } = slowPages();
  const app = await AppController.open(testServices(), factory);
  state.slow = true;
  const pageId = app.createPage(null, 'Notes');
  vi.spyOn(Date, 'now').mockReturnValue(app.store.getPage(pageId)!.createdAt + age);
  const seen: (PageDoc | null)[] = [];
  root = createRoot(document.createElement('div'));
  await act(async () => root!.render(<Probe app={app} pageId={pageId} seen={(doc) => seen.push(doc)} />));
  expect(seen.at(-1) !== null).toBe(atOnce);
  expect(app.watchers.current(pageId) !== undefined).toBe(atOnce);

  await act(async () => load());
  expect(seen.at(-1)?.doc.guid).toBe(`page:${pageId}`);
  expect(app.watchers.current(pageId)).toBeDefined();

  // Leaving stops the watcher and gives the handle back, so the document may close.
  act(() => root!.unmount());
  root = null;
  expect(app.watchers.current(pageId)).toBeUndefined();
  app.registry.close(`page:${pageId}`);
  expect(app.registry.isOpen(`page:${pageId}`)).toBe(false);
  vi.restoreAllMocks();
});

it('shows a body loaded already at the first draw, and keeps it when the handle comes', async () => {
  const { factory, state } = slowPages();
  const app = await AppController.open(testServices(), factory);
  const pageId = app.createPage(null, 'Notes');
  vi.spyOn(Date, 'now').mockReturnValue(app.store.getPage(pageId)!.createdAt + 60_000);
  await app.registry.with(`page:${pageId}`, () => {});
  state.slow = true;
  const seen: (PageDoc | null)[] = [];
  root = createRoot(document.createElement('div'));
  await act(async () => root!.render(<Probe app={app} pageId={pageId} seen={(doc) => seen.push(doc)} />));
  expect(seen[0]?.doc.guid).toBe(`page:${pageId}`);
  expect(new Set(seen).size).toBe(1);
  expect(app.watchers.current(pageId)).toBeDefined();
  vi.restoreAllMocks();
});

it.each([
  [{}, 'me', 9_999, true],
  [{}, 'me', 10_000, false],
  [{}, 'someone else', 0, false],
  [{ rowOf: 'db' }, 'me', 0, false],
  [{ templateOf: '__workspace__' }, 'me', 0, false],
])('a page made with %j, opened by %s %d ms later, is fresh: %s', async (extra, actor, age, fresh) => {
  const app = await AppController.open(testServices(), slowPages().factory);
  const page = app.store.createPage(extra);
  app.store.actor = actor;
  expect(isFresh(app, page.id, page.createdAt + age)).toBe(fresh);
});
