import { appendBlocks, extractReferences, type Block } from '../../core/blocks';
import type { WorkspaceStore } from '../../core/workspace';
import type { DocRegistry } from '../../core/storage';
import type { DatabaseStore } from '../../databases/store';

/** What a built-in template builds with: the stores, the documents and the user's locale and clock. */
export interface TemplateHost {
  readonly store: WorkspaceStore;
  readonly dbs: DatabaseStore;
  readonly registry: DocRegistry;
  /** Creates a page with the user's default font; returns its id. */
  createPage(parentId: string | null, title?: string): string;
  /** The user's locale, for dates and weekday names; the system's when undefined. */
  readonly locale: string | undefined;
  /** Now, in milliseconds since the epoch. */
  readonly now: number;
}

/** One ready-made structure of the template gallery. */
export interface BuiltInTemplate {
  readonly id: string;
  readonly name: string;
  readonly icon: string;
  readonly category: string;
  readonly description: string;
  /** The "What you get" list. */
  readonly includes: readonly string[];
  /** Builds the pages under the parent; returns the id of the page to open. */
  build(host: TemplateHost, parentId: string | null): Promise<string>;
}

/** Creates a page with an icon under the parent; returns its id. */
export function iconPage(host: TemplateHost, parentId: string | null, title: string, icon: string): string {
  const id = host.createPage(parentId, title);
  host.store.updatePage(id, { icon }, { touch: false });
  return id;
}

/** Appends blocks to a page's body and updates the page's links from them. */
export async function appendContent(host: TemplateHost, pageId: string, blocks: readonly Block[]): Promise<void> {
  await host.registry.with(`page:${pageId}`, (doc) => {
    const fragment = doc.getXmlFragment('content');
    appendBlocks(fragment, blocks);
    host.store.setLinks(pageId, extractReferences(fragment).links);
  });
}
