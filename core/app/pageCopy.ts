import { newId } from '../ids';
import { appendBlocks, extractReferences, fragmentToBlocks, plainText, type Block } from '../blocks';
import { comparePages, WORKSPACE_TEMPLATE, type PageRecord, type WorkspaceStore } from '../workspace';
import type { DocRegistry, LoadMaps } from '../storage';
import type { DatabaseStore } from '../../databases/store';
import { copiedBlocks, linkedViewPairs, viewSetKey, type CopyMapping } from './copiedBlocks';

/** Where and how a page subtree is copied. */
export interface CopyOptions {
  readonly parentId: string | null;
  /** The root copy's title; the source's title when absent. */
  readonly title?: string;
  /** The page the root copy is placed after. */
  readonly afterId?: string;
  /** Marks every copied page a workspace template. */
  readonly asTemplate: boolean;
}

/** What a page copy reads and writes. */
export interface CopyTargets {
  readonly store: WorkspaceStore;
  readonly dbs: DatabaseStore;
  readonly registry: DocRegistry;
  /** The map model, for copying maps. */
  readonly loadMaps: LoadMaps;
  /** Given each copied body's text, so the copies can be found at once. */
  readonly setText?: (pageId: string, text: string) => void;
}

/**
 * A page and everything below it, depth first with parents before their children, each list
 * of children in order-key order; pages in Trash are left out. Merged trees can hold parent
 * cycles, so every page is taken once.
 */
export function collectSubtree(store: WorkspaceStore, rootId: string): PageRecord[] {
  const root = store.getPage(rootId);
  if (!root) throw new Error('Page not found');
  const children = new Map<string, PageRecord[]>();
  for (const page of store.everyPage()) {
    if (page.parentId === null || page.deletedAt !== null) continue;
    const list = children.get(page.parentId);
    if (list) list.push(page);
    else children.set(page.parentId, [page]);
  }
  const seen = new Set<string>();
  const collected: PageRecord[] = [];
  const stack = [root];
  while (stack.length > 0) {
    const page = stack.pop()!;
    if (seen.has(page.id)) continue;
    seen.add(page.id);
    collected.push(page);
    const below = [...(children.get(page.id) ?? [])].sort(comparePages);
    for (let i = below.length - 1; i >= 0; i--) if (!seen.has(below[i]!.id)) stack.push(below[i]!);
  }
  return collected;
}

const mapped = (ids: ReadonlyMap<string, string>, id: string | null): string | null => (id === null ? null : (ids.get(id) ?? id));

/** A row's or database template's values with every reference to a copied page pointed at its copy. */
function copiedProps(props: Readonly<Record<string, unknown>>, pages: ReadonlyMap<string, string>): Record<string, unknown> {
  const copy: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(props)) {
    copy[key] = Array.isArray(value)
      ? value.map((item: unknown) => (typeof item === 'string' ? (pages.get(item) ?? item) : structuredClone(item)))
      : structuredClone(value);
  }
  return copy;
}

/**
 * Copies a page with its subtree, its hosted databases and its bodies, keeping the references
 * inside the copy pointing into the copy; returns the root copy's id.
 */
export async function copySubtree(targets: CopyTargets, rootId: string, options: CopyOptions): Promise<string> {
  const { store, dbs, registry } = targets;
  const pages = collectSubtree(store, rootId);
  const pageIds = new Map(pages.map((page) => [page.id, newId('page')]));
  const databaseIds = new Map(dbs.hostedBy(new Set(pageIds.keys())).map((id) => [id, newId('database')]));

  const bodies = new Map<string, Block[]>();
  for (const page of pages) {
    if (page.databaseId !== null || page.kind === 'neuralMap') continue;
    bodies.set(page.id, await registry.with(`page:${page.id}`, (doc) => fragmentToBlocks(doc.getXmlFragment('content'))));
  }
  const viewSets = new Map<string, string>();
  for (const blocks of bodies.values()) {
    for (const { databaseId, set } of linkedViewPairs(blocks, databaseIds)) {
      const key = viewSetKey(databaseId, set);
      if (viewSets.has(key) || !dbs.database(databaseId)) continue;
      const linked = `link:${newId('viewSet')}`;
      dbs.copyViewSet(databaseId, set, linked);
      viewSets.set(key, linked);
    }
  }
  const mapping: CopyMapping = { pages: pageIds, databases: databaseIds, viewSets };

  store.batch(() => {
    for (const [oldId, newDbId] of databaseIds) {
      const host = dbs.database(oldId)!.hostPageId;
      dbs.duplicateSchema(oldId, newDbId, pageIds.get(host)!, databaseIds);
    }
    for (const page of pages) writeCopy(store, page, mapping, rootId, options);
    keepDefaultTemplates(dbs, databaseIds, pageIds);
  });

  for (const page of pages) {
    const copyId = pageIds.get(page.id)!;
    if (page.databaseId !== null) continue;
    if (page.kind === 'neuralMap') {
      await copyMapBody(targets, page.id, copyId, pageIds);
      continue;
    }
    const blocks = bodies.get(page.id) ?? [];
    if (blocks.length === 0) continue;
    await registry.with(`page:${copyId}`, (doc) => {
      const fragment = doc.getXmlFragment('content');
      appendBlocks(fragment, copiedBlocks(blocks, mapping));
      store.setLinks(copyId, extractReferences(fragment).links);
      targets.setText?.(copyId, plainText(fragment));
    });
  }
  return pageIds.get(rootId)!;
}

/** How a page looks, copied without counting as an edit of the copy. */
const LOOKS = ['cover', 'coverPosition', 'font', 'smallText', 'fullWidth'] as const;

function writeCopy(store: WorkspaceStore, page: PageRecord, { pages, databases }: CopyMapping, rootId: string, options: CopyOptions): void {
  const isRoot = page.id === rootId;
  const parentId = isRoot || page.parentId === null ? options.parentId : (pages.get(page.parentId) ?? options.parentId);
  const databaseTemplate = page.templateOf !== null && page.templateOf !== WORKSPACE_TEMPLATE;
  const templateOf = databaseTemplate ? mapped(databases, page.templateOf) : options.asTemplate ? WORKSPACE_TEMPLATE : null;
  const id = pages.get(page.id)!;
  const created = store.createPage({
    id,
    parentId,
    title: isRoot && options.title !== undefined ? options.title : page.title,
    icon: page.icon,
    afterId: isRoot ? options.afterId : undefined,
    rowOf: mapped(databases, page.rowOf),
    templateOf,
    databaseId: mapped(databases, page.databaseId),
    kind: page.kind,
    props: page.rowOf !== null || databaseTemplate ? copiedProps(page.props, pages) : undefined,
  });
  const patch: Record<string, unknown> = {};
  for (const key of LOOKS) if (created[key] !== page[key]) patch[key] = page[key];
  if (Object.keys(patch).length > 0) store.updatePage(id, patch, { touch: false });
}

// Copied views lose their default template; where that template was copied too, the copy's
// views take its copy, so "New" in the copied database still starts from it.
function keepDefaultTemplates(dbs: DatabaseStore, databases: ReadonlyMap<string, string>, pages: ReadonlyMap<string, string>): void {
  for (const [oldId, newDbId] of databases) {
    for (const view of dbs.database(oldId)?.views ?? []) {
      const template = view.defaultTemplateId ? pages.get(view.defaultTemplateId) : undefined;
      if (template) dbs.updateView(newDbId, view.id, { defaultTemplateId: template });
    }
  }
}

async function copyMapBody(targets: CopyTargets, fromId: string, toId: string, pages: ReadonlyMap<string, string>): Promise<void> {
  const maps = await targets.loadMaps();
  const { registry, store } = targets;
  await registry.with(`page:${fromId}`, (source) =>
    registry.with(`page:${toId}`, (target) => {
      store.setLinks(toId, maps.copy(source, target, pages));
    }),
  );
}
