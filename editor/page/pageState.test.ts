import { describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { WorkspaceStore } from '../../core/workspace';
import { isFreshPage, pageClasses, windowTitle } from './pageState';

describe('page state', () => {
  it.each([
    [{}, 'me', 9_999, true],
    [{}, 'me', 10_000, false],
    [{}, 'someone else', 0, false],
    [{ rowOf: 'db' }, 'me', 0, false],
    [{ templateOf: '__workspace__' }, 'me', 0, false],
  ])('a page made with %j, seen by %s %d ms later, is fresh: %s', (extra, actor, age, fresh) => {
    const store = new WorkspaceStore(new Y.Doc());
    store.now = () => 5_000;
    const page = store.createPage(extra);
    expect(isFreshPage(page, actor, 5_000 + age)).toBe(fresh);
  });

  it('names the window and the page element after the page', () => {
    const store = new WorkspaceStore(new Y.Doc());
    const id = store.createPage({ icon: '🌊', databaseId: 'db' }).id;
    store.updatePage(id, { font: 'serif', fullWidth: true }, { touch: false });
    const page = store.getPage(id)!;
    expect(windowTitle(page)).toBe('🌊 Untitled');
    expect(windowTitle({ icon: null, title: 'Plan' })).toBe('Plan');
    expect(pageClasses(page)).toBe('page font-serif full-width is-database');
  });
});
