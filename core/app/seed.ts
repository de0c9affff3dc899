import { appendBlocks } from '../blocks';
import type { AppController } from './AppController';
import { NESTED_PAGE_BLOCKS, welcomeBlocks } from './welcomeBlocks';

/**
 * Writes the two welcome pages on the first launch of the local workspace, and never
 * again: the "seeded" mark stays even after both pages are deleted for good.
 */
export async function seedWelcomePages(app: AppController): Promise<void> {
  const { store, registry } = app;
  if (store.seeded) return;
  if (store.allPages().length > 0) return;
  store.seeded = true;
  const welcome = store.createPage({ parentId: null, title: 'Getting started', icon: '👋' });
  const nested = store.createPage({ parentId: welcome.id, title: 'A nested page', icon: '📄' });
  await registry.with(`page:${nested.id}`, (doc) => {
    appendBlocks(doc.getXmlFragment('content'), NESTED_PAGE_BLOCKS);
  });
  await registry.with(`page:${welcome.id}`, (doc) => {
    appendBlocks(doc.getXmlFragment('content'), welcomeBlocks(nested.id));
  });
  store.setLinks(welcome.id, [nested.id]);
  // The most recently edited page opens first, so the welcome page is made the newest
  // without counting as an edit.
  const newest = Math.max(...store.everyPage().map((page) => page.updatedAt));
  store.updatePage(welcome.id, { updatedAt: newest + 1 }, { touch: false });
}
