import type * as Y from 'yjs';
import { FIELDS } from './records';

/** One idea of a stored map version, in outline order. */
export interface OutlineEntry {
  readonly id: string;
  readonly depth: number;
  readonly title: string;
  readonly description: string;
  readonly pageId: string | null;
  readonly links: readonly { readonly title: string; readonly label: string }[];
}

/** A text line of a map version, shaped like a block. */
export interface MapLine {
  readonly type: 'heading' | 'paragraph';
  readonly text: string;
}

type Plain = Record<string, unknown>;

function plainMap(doc: Y.Doc, name: string): Record<string, Plain> {
  return doc.getMap(name).toJSON() as Record<string, Plain>;
}

function str(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/**
 * The ideas of a map document as an outline, read as plain values: stored parents and order,
 * and ideas caught in a parent cycle appended as extra roots.
 */
export function mapOutline(doc: Y.Doc): OutlineEntry[] {
  const nodes = plainMap(doc, FIELDS.nodes);
  const edges = Object.values(plainMap(doc, FIELDS.edges));
  const compare = (a: string, b: string): number => {
    const [ka, kb] = [str(nodes[a]?.order), str(nodes[b]?.order)];
    if (ka !== kb) return ka < kb ? -1 : 1;
    return a < b ? -1 : a > b ? 1 : 0;
  };
  const byParent = new Map<string | null, string[]>();
  for (const [id, node] of Object.entries(nodes)) {
    const parent = typeof node.parentId === 'string' && node.parentId in nodes ? node.parentId : null;
    let list = byParent.get(parent);
    if (!list) byParent.set(parent, (list = []));
    list.push(id);
  }
  for (const list of byParent.values()) list.sort(compare);
  const out: OutlineEntry[] = [];
  const visited = new Set<string>();
  const walk = (root: string): void => {
    const stack: [string, number][] = [[root, 0]];
    while (stack.length > 0) {
      const [id, depth] = stack.pop()!;
      if (visited.has(id)) continue;
      visited.add(id);
      const node = nodes[id]!;
      const links: { title: string; label: string }[] = [];
      for (const edge of edges) {
        const other = edge.sourceId === id ? edge.targetId : edge.targetId === id && !edge.directed ? edge.sourceId : null;
        if (typeof other !== 'string' || !(other in nodes)) continue;
        links.push({ title: str(nodes[other]!.title) || 'Untitled', label: str(edge.label) });
      }
      out.push({ id, depth, title: str(node.title), description: str(node.description), pageId: typeof node.pageId === 'string' ? node.pageId : null, links });
      const kids = byParent.get(id) ?? [];
      for (let i = kids.length - 1; i >= 0; i--) stack.push([kids[i]!, depth + 1]);
    }
  };
  for (const root of byParent.get(null) ?? []) walk(root);
  for (const id of Object.keys(nodes).sort(compare)) if (!visited.has(id)) walk(id);
  return out;
}

/** A map version as block-like lines, compared line by line by version history. */
export function mapToLines(doc: Y.Doc): MapLine[] {
  const lines: MapLine[] = [];
  const pad = (depth: number): string => '    '.repeat(depth);
  for (const entry of mapOutline(doc)) {
    lines.push({ type: entry.depth === 0 ? 'heading' : 'paragraph', text: `${pad(entry.depth)}${entry.title || 'Untitled'}` });
    const description = entry.description.trim();
    if (description !== '') lines.push({ type: 'paragraph', text: `${pad(entry.depth + 1)}${description.replace(/\s*\n\s*/g, ' ')}` });
    for (const link of entry.links) {
      lines.push({ type: 'paragraph', text: `${pad(entry.depth + 1)}↔ ${link.title}${link.label ? ` (${link.label})` : ''}` });
    }
  }
  return lines;
}

function sortedKeys(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(sortedKeys);
  if (value === null || typeof value !== 'object') return value;
  const out: Record<string, unknown> = {};
  for (const key of Object.keys(value).sort()) out[key] = sortedKeys((value as Plain)[key]);
  return out;
}

/** A canonical text of a map version; viewport and time-stamp-only changes leave it unchanged. */
export function mapFingerprint(doc: Y.Doc): string {
  const nodes = plainMap(doc, FIELDS.nodes);
  const stripped: Record<string, Plain> = {};
  for (const [id, node] of Object.entries(nodes)) {
    const { updatedAt: _updatedAt, ...rest } = node;
    stripped[id] = rest;
  }
  return JSON.stringify(
    sortedKeys({ meta: doc.getMap(FIELDS.meta).toJSON(), nodes: stripped, edges: plainMap(doc, FIELDS.edges), groups: plainMap(doc, FIELDS.groups) }),
  );
}
