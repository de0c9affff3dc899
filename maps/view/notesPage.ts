import type { AppController } from '../../core/app';
import { appendBlocks } from '../../core/blocks';
import type { MapStore } from '../model';

/** What opening a notes page says or does instead of navigating. */
export type NotesOutcome = { readonly pageId: string; readonly toast: string | null } | { readonly pageId: null; readonly toast: string };

/**
 * The notes page of an idea: restored from the trash, or made as a child of the map page with
 * the idea's title, icon and description, and linked from the idea.
 */
export async function notesPageOf(app: AppController, store: MapStore, mapId: string, ideaId: string, readOnly: boolean): Promise<NotesOutcome> {
  const node = store.node(ideaId);
  if (!node) return { pageId: null, toast: 'This idea has no notes page yet' };
  const existing = node.pageId === null ? undefined : app.store.getPage(node.pageId);
  if (existing) {
    if (existing.deletedAt === null) return { pageId: existing.id, toast: null };
    if (readOnly) return { pageId: null, toast: 'This idea’s notes page is in the trash' };
    app.store.restorePages([existing.id]);
    return { pageId: existing.id, toast: 'Restored this idea’s notes page from the trash' };
  }
  if (readOnly) return { pageId: null, toast: 'This idea has no notes page yet' };
  const page = app.store.createPage({ parentId: mapId, title: node.title || 'Untitled' });
  if (node.icon) app.store.updatePage(page.id, { icon: node.icon }, { touch: false });
  store.updateNode(ideaId, { pageId: page.id }, { quiet: true });
  const paragraphs = node.description
    .split(/\n\s*\n/)
    .map((text) => text.trim())
    .filter((text) => text !== '');
  if (paragraphs.length > 0) {
    await app.registry.with(`page:${page.id}`, (doc) =>
      appendBlocks(
        doc.getXmlFragment('content'),
        paragraphs.map((text) => ({ type: 'paragraph', content: [{ type: 'text', text }] })),
      ),
    );
  }
  return { pageId: page.id, toast: null };
}

/** Keeps a notes page's title on its idea: a renamed notes page renames the idea. */
export function mirrorNotesTitles(app: AppController, store: MapStore): void {
  const updates: [string, string][] = [];
  for (const node of store.snapshot().nodes.values()) {
    if (node.pageId === null) continue;
    const page = app.store.getPage(node.pageId);
    if (page && page.deletedAt === null && page.title !== '' && page.title !== node.title) updates.push([node.id, page.title]);
  }
  if (updates.length > 0) store.quietly(() => updates.forEach(([id, title]) => store.updateNode(id, { title }, { quiet: true })));
}
