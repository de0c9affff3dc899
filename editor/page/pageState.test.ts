import { describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { WorkspaceStore } from '../../core/workspace';
import { pageClasses, windowTitle } from './pageState';

describe('page state', () => {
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
