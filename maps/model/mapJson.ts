import { generateKeyBetween, generateNKeysBetween } from 'fractional-indexing';
import type * as Y from 'yjs';
import { MapStore } from './MapStore';
import { writeEntry } from './branchEdits';
import { linkedPages, plainTextOf } from './mapText';
import { JSON_FORMAT, orderOf, SCHEMA_VERSION, type LayoutName, type Viewport } from './records';

/** A map export file's content; entries keep their stored values, reading normalises them. */
export interface MapExport {
  readonly format: typeof JSON_FORMAT;
  readonly version: number;
  readonly title: string;
  readonly meta: { readonly centralNodeId: string | null; readonly layout: LayoutName };
  readonly viewport: Viewport | null;
  readonly nodes: readonly Readonly<Record<string, unknown> & { id: string }>[];
  readonly edges: readonly Readonly<Record<string, unknown> & { id: string; sourceId: string; targetId: string }>[];
  readonly groups: readonly Readonly<Record<string, unknown> & { id: string }>[];
}

/** Limits of an imported file, so a hostile or broken file cannot freeze the view. */
export const IMPORT_LIMITS = { ideas: 20_000, links: 50_000, groups: 5_000, textLength: 100_000 } as const;

const NOT_EXPORT = 'This file isn’t a Neural Map export.';
const NEWER = 'This map was made by a newer version of the app.';
const DAMAGED = 'The map file is damaged (no nodes).';
/** Ids use the id alphabet only, so they never collide with the view's own prefixed ids ("t:", "ghost:"). */
const ID_PATTERN = /^[A-Za-z0-9_-]{1,64}$/;
const KEY_PATTERN = /^[A-Za-z][0-9A-Za-z]*$/;

/** The map as an export record. */
export function exportJSON(store: MapStore, title: string): MapExport {
  const snap = store.snapshot();
  const edges = [...snap.edges.values()].sort((a, b) => a.createdAt - b.createdAt || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  return {
    format: JSON_FORMAT,
    version: SCHEMA_VERSION,
    title,
    meta: { centralNodeId: snap.meta.centralNodeId, layout: MapStore.isLayout(snap.meta.layout) ? snap.meta.layout : 'free' },
    viewport: store.getViewport(),
    nodes: store.ordered().map((node) => ({ ...node })),
    edges: edges.map((edge) => ({ ...edge })),
    groups: [...snap.groups.values()].map((group) => ({ ...group })),
  };
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function withId(list: readonly unknown[], kind: string): (Record<string, unknown> & { id: string })[] {
  const seen = new Set<string>();
  const out: (Record<string, unknown> & { id: string })[] = [];
  for (const entry of list) {
    if (!isRecord(entry) || typeof entry.id !== 'string' || seen.has(entry.id)) continue;
    if (!ID_PATTERN.test(entry.id)) throw new Error(`The map file is damaged (${kind} id “${entry.id.slice(0, 40)}” isn’t valid).`);
    seen.add(entry.id);
    out.push(entry as Record<string, unknown> & { id: string });
  }
  return out;
}

function tooLong(value: unknown): boolean {
  if (typeof value === 'string') return value.length > IMPORT_LIMITS.textLength;
  if (Array.isArray(value)) return value.some(tooLong);
  if (isRecord(value)) return Object.values(value).some(tooLong);
  return false;
}

function validKey(key: string): boolean {
  if (!KEY_PATTERN.test(key)) return false;
  try {
    generateKeyBetween(key, null);
    return true;
  } catch {
    return false;
  }
}

/**
 * Rewrites sibling order keys that later edits could not build on (numbers, foreign strings,
 * duplicates) into fresh keys, keeping the order the map reads in.
 */
function normaliseOrders(nodes: (Record<string, unknown> & { id: string })[]): void {
  const ids = new Set(nodes.map((node) => node.id));
  const byParent = new Map<string | null, (Record<string, unknown> & { id: string })[]>();
  for (const node of nodes) {
    const parent = typeof node.parentId === 'string' && ids.has(node.parentId) ? node.parentId : null;
    let list = byParent.get(parent);
    if (!list) byParent.set(parent, (list = []));
    list.push(node);
  }
  for (const list of byParent.values()) {
    const keys = list.map((node) => orderOf(node.order));
    if (keys.every(validKey) && new Set(keys).size === keys.length) continue;
    const sorted = list
      .map((node, i) => ({ node, key: keys[i]! }))
      .sort((a, b) => (a.key !== b.key ? (a.key < b.key ? -1 : 1) : a.node.id < b.node.id ? -1 : 1));
    const fresh = generateNKeysBetween(null, null, sorted.length);
    sorted.forEach(({ node }, i) => (node.order = fresh[i]!));
  }
}

/** Checks a parsed file and returns the map it holds; throws with the message to show. */
export function parseMapJSON(value: unknown): MapExport {
  if (!isRecord(value) || value.format !== JSON_FORMAT) throw new Error(NOT_EXPORT);
  if (typeof value.version !== 'number' || value.version > SCHEMA_VERSION) throw new Error(NEWER);
  if (!Array.isArray(value.nodes) || (value.edges !== undefined && !Array.isArray(value.edges))) throw new Error(DAMAGED);
  const rawEdges = (value.edges ?? []) as unknown[];
  const rawGroups = Array.isArray(value.groups) ? value.groups : [];
  if (value.nodes.length > IMPORT_LIMITS.ideas) throw new Error(`This map is too large to import (more than ${IMPORT_LIMITS.ideas.toLocaleString('en')} ideas).`);
  if (rawEdges.length > IMPORT_LIMITS.links) throw new Error(`This map is too large to import (more than ${IMPORT_LIMITS.links.toLocaleString('en')} links).`);
  if (rawGroups.length > IMPORT_LIMITS.groups) throw new Error(`This map is too large to import (more than ${IMPORT_LIMITS.groups.toLocaleString('en')} groups).`);
  if (tooLong([value.title, value.nodes, rawEdges, rawGroups])) {
    throw new Error(`This map has a text longer than ${IMPORT_LIMITS.textLength.toLocaleString('en')} characters and can’t be imported.`);
  }
  const nodes = withId(value.nodes, 'an idea’s').map((node) => ({ ...node }));
  if (nodes.length === 0) throw new Error(DAMAGED);
  const ids = new Set(nodes.map((node) => node.id));
  const edges = withId(rawEdges, 'a link’s').filter(
    (edge): edge is typeof edge & { sourceId: string; targetId: string } =>
      typeof edge.sourceId === 'string' && typeof edge.targetId === 'string' && ids.has(edge.sourceId) && ids.has(edge.targetId),
  );
  const groups = withId(rawGroups, 'a group’s');
  normaliseOrders(nodes);
  const meta = isRecord(value.meta) ? value.meta : {};
  const layout = MapStore.isLayout(meta.layout) ? meta.layout : 'free';
  const centralNodeId = typeof meta.centralNodeId === 'string' && ids.has(meta.centralNodeId) ? meta.centralNodeId : nodes[0]!.id;
  const v = value.viewport;
  const viewport =
    isRecord(v) && Number.isFinite(v.x) && Number.isFinite(v.y) && Number.isFinite(v.zoom) && (v.zoom as number) > 0
      ? { x: v.x as number, y: v.y as number, zoom: v.zoom as number }
      : null;
  return {
    format: JSON_FORMAT,
    version: value.version,
    title: typeof value.title === 'string' ? value.title : 'Imported map',
    meta: { centralNodeId, layout },
    viewport,
    nodes,
    edges,
    groups,
  };
}

/** Which notes pages an import may keep: those that exist and belong to the importing map. */
export interface ImportOptions {
  readonly keepsPage?: (pageId: string) => boolean;
}

/**
 * Replaces the map's content with a checked record, as one undo step. A notes-page link is
 * kept only when the caller vouches for the page, so importing another map's export never
 * ties these ideas to that map's notes pages.
 */
export function importJSON(store: MapStore, record: MapExport, { keepsPage = () => false }: ImportOptions = {}): void {
  store.transact(() => {
    store.nodes.clear();
    store.edges.clear();
    store.groups.clear();
    for (const { id, ...group } of record.groups) writeEntry(store.groups, id, { label: '', colour: null, ...group });
    for (const { id, ...node } of record.nodes) {
      const pageId = typeof node.pageId === 'string' && keepsPage(node.pageId) ? node.pageId : null;
      writeEntry(store.nodes, id, { ...node, pageId });
    }
    for (const { id, ...edge } of record.edges) writeEntry(store.edges, id, edge);
    store.meta.set('schemaVersion', SCHEMA_VERSION);
    store.meta.set('centralNodeId', record.meta.centralNodeId);
    store.meta.set('layout', record.meta.layout);
  });
  if (record.viewport) store.setViewport(record.viewport);
}

/**
 * Copies a whole map into another document; the copy's creation cannot be undone. With
 * `pages` (old page id → copy's id), as when a page tree is copied, notes pages point at
 * their copies or at none, and linked pages at their copies where there are any. Returns
 * the pages the copy links to, sorted, each once.
 */
export function copyMap(source: Y.Doc, target: Y.Doc, pages?: ReadonlyMap<string, string>): string[] {
  const from = new MapStore(source);
  const to = new MapStore(target);
  try {
    const record = exportJSON(from, '');
    const nodes = pages ? record.nodes.map((node) => repointed(node, pages)) : record.nodes;
    importJSON(to, { ...record, nodes }, { keepsPage: () => true });
    to.undo.clear();
    return linkedPages(to);
  } finally {
    from.destroy();
    to.destroy();
  }
}

function repointed<T extends Readonly<Record<string, unknown>>>(node: T, pages: ReadonlyMap<string, string>): T {
  const pageId = typeof node.pageId === 'string' ? (pages.get(node.pageId) ?? null) : null;
  const linked = Array.isArray(node.linkedPageIds) ? node.linkedPageIds.map((id: unknown) => (typeof id === 'string' ? (pages.get(id) ?? id) : id)) : node.linkedPageIds;
  return { ...node, pageId, linkedPageIds: linked };
}

/**
 * Puts another document's map over this one, as a step no open map's undo history records;
 * notes pages are kept where `keepsPage` vouches for them. Returns the map's links and text.
 */
export function replaceMap(target: Y.Doc, source: Y.Doc, keepsPage: (pageId: string) => boolean): { links: string[]; text: string } {
  const from = new MapStore(source);
  const to = new MapStore(target);
  try {
    importJSON(to, exportJSON(from, ''), { keepsPage });
    return { links: linkedPages(to), text: plainTextOf(to) };
  } finally {
    from.destroy();
    to.destroy();
  }
}
