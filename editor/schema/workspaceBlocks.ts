import type { Editor } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { atomBlock } from './atomBlock';
import { editorContext } from '../editorContext';
import { tocView } from '../views/tocView';
import { breadcrumbView } from '../views/breadcrumbView';
import { buttonView } from '../views/buttonView';
import { syncedBlockView } from '../views/syncedBlockView';
import { databaseBlockView } from '../views/databaseBlockView';

/** Opens the page a page block points at; false when it names no page of the workspace. */
export function openPageBlock(node: PmNode, editor: Editor): boolean {
  const id = node.attrs.pageId;
  const host = editorContext(editor).host;
  if (node.type.name !== 'pageBlock' || typeof id !== 'string' || !host?.getPage(id)) return false;
  host.openPage(id);
  return true;
}

/** The page's table of contents. */
export const Toc = atomBlock({ name: 'toc', attributes: {}, describe: () => 'Table of contents', view: tocView });

/** The page's place in the page tree. */
export const Breadcrumb = atomBlock({ name: 'breadcrumb', attributes: {}, describe: () => 'Breadcrumb', view: breadcrumbView });

/** A sub-page ("child") or a link to another page ("link"). */
export const PageBlock = atomBlock({
  name: 'pageBlock',
  attributes: { pageId: { default: null }, kind: { default: 'child' } },
  describe: (node, editor) => {
    const id = node.attrs.pageId;
    const page = typeof id === 'string' ? editorContext(editor).host?.getPage(id) : undefined;
    if (!page) return 'Page';
    return `${page.icon ? `${page.icon} ` : ''}${page.title || 'Untitled'}`;
  },
  activate: openPageBlock,
});

/** An inline database or a linked view of one; it carries no block id. */
export const DatabaseBlock = atomBlock({
  name: 'database',
  attributes: { databaseId: { default: null }, viewSet: { default: 'main' } },
  describe: (node) => (node.attrs.viewSet === 'main' ? 'Database' : 'Linked database view'),
  view: databaseBlockView,
});

/** Content kept in its own shared document and shown wherever the block is placed. */
export const SyncedBlock = atomBlock({
  name: 'syncedBlock',
  attributes: { syncedId: { default: null } },
  describe: () => 'Synced block',
  view: syncedBlockView,
});

/** A button that inserts blocks, opens a page or opens a link. */
export const ButtonBlock = atomBlock({
  name: 'buttonBlock',
  attributes: {
    label: { default: 'New button' },
    action: { default: 'insert' },
    template: { default: '[]' },
    pageId: { default: null },
    url: { default: null, kind: 'url' },
  },
  describe: (node) => `Button · ${String(node.attrs.label || 'New button')}`,
  view: buttonView,
});
