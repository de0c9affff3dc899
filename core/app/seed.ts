import { appendBlocks } from '../blocks';
import { newId } from '../ids';
import { SEED_ORIGIN } from '../state';
import type { DocRegistry } from '../storage';
import type { WorkspaceStore } from '../workspace';
import { NESTED_PAGE_BLOCKS, welcomeBlocks } from './welcomeBlocks';

/**
 * Writes the two welcome pages on the first launch of the local workspace, and never
 * again: the "seeded" mark stays even after both pages are deleted for good.
 */
export async function seedWelcomePages(store: WorkspaceStore, registry: DocRegistry): Promise<void> {
  if (store.seeded) return;
  if (store.allPages().length > 0) return;
  const welcome = newId('page');
  const nested = newId('page');
  // The bodies first: a launch cut short leaves unseen bodies behind, never empty welcome pages.
  await registry.with(`page:${nested}`, (doc) => {
    appendBlocks(doc.getXmlFragment('content'), NESTED_PAGE_BLOCKS);
  });
  await registry.with(`page:${welcome}`, (doc) => {
    appendBlocks(doc.getXmlFragment('content'), welcomeBlocks(nested));
  });
  store.batch(() => {
    store.seeded = true;
    store.createPage({ id: welcome, parentId: null, title: 'Getting started', icon: '👋' });
    store.createPage({ id: nested, parentId: welcome, title: 'A nested page', icon: '📄' });
    store.setLinks(welcome, [nested]);
    // The most recently edited page opens first, so the welcome page is made the newest
    // without counting as an edit.
    const newest = Math.max(...store.everyPage().map((page) => page.updatedAt));
    store.updatePage(welcome, { updatedAt: newest + 1 }, { touch: false });
  }, SEED_ORIGIN);
}
