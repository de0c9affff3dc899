import { DOMParser as SchemaParser } from '@tiptap/pm/model';
import { appendBlocks, extractReferences, plainText, type Block } from '../../core/blocks';
import { blockSchema } from '../../editor/schema/blockSchema';
import { cleanHtml } from '../../editor/paste';
import type { ImportContext } from './ImportContext';

/** The top-level blocks the page schema reads from imported HTML, cleaned first; empty paragraphs left out. */
export function htmlBlocks(html: string): Block[] {
  const body = new DOMParser().parseFromString(cleanHtml(html), 'text/html').body;
  const blocks: Block[] = [];
  SchemaParser.fromSchema(blockSchema())
    .parse(body)
    .forEach((node) => {
      if (node.type.name !== 'paragraph' || node.content.size > 0) blocks.push(node.toJSON() as Block);
    });
  return blocks;
}

/** Appends imported HTML to a page's body and refreshes the page's links and search text from it. */
export async function appendHtml(context: ImportContext, pageId: string, html: string): Promise<void> {
  const blocks = htmlBlocks(html);
  if (blocks.length === 0) return;
  const { registry, store, index } = context.workspace;
  await registry.with(`page:${pageId}`, (doc) => {
    const fragment = doc.getXmlFragment('content');
    appendBlocks(fragment, blocks);
    store.setLinks(pageId, extractReferences(fragment).links);
    index.setText(pageId, plainText(fragment));
  });
}
