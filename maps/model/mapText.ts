import type * as Y from 'yjs';
import { MapStore } from './MapStore';
import { FIELDS, type MapNode } from './records';

/** Whether a page document holds a map: at least one idea. */
export function hasMap(doc: Y.Doc): boolean {
  return doc.getMap(FIELDS.nodes).size > 0;
}

/** Every page any idea links to, sorted, each once. */
export function linkedPages(store: MapStore): string[] {
  const ids = new Set<string>();
  for (const node of store.snapshot().nodes.values()) for (const id of node.linkedPageIds) ids.add(id);
  return [...ids].sort();
}

/** Where a map links to a page: each linking idea with the titles from the root down to it. */
export function referencesTo(doc: Y.Doc, pageId: string): { nodeId: string; path: string[] }[] {
  const store = new MapStore(doc);
  try {
    return store
      .ordered()
      .filter((node) => node.linkedPageIds.includes(pageId))
      .map((node) => ({ nodeId: node.id, path: store.path(node.id).map((step) => step.title || 'Untitled') }));
  } finally {
    store.destroy();
  }
}

/** The map's searchable text: one line per idea of its title, description, tags and category. */
export function plainTextOf(store: MapStore): string {
  return store
    .ordered()
    .map((node) => [node.title, node.description, node.tags.join(' '), node.category ?? ''].filter((part) => part !== '').join(' '))
    .join('\n');
}

function escape(text: string): string {
  return text.replace(/[*_`[\]]/g, (c) => `\\${c}`);
}

/** The map as a Markdown outline: one list item per idea, descriptions and links beneath. */
export function exportMarkdown(store: MapStore, title: string): string {
  const snap = store.snapshot();
  const lines = [`# ${title || 'Untitled map'}`, ''];
  const titleOf = (id: string): string => escape(snap.nodes.get(id)?.title || 'Untitled');
  const edges = [...snap.edges.values()];
  const write = (node: MapNode, depth: number): void => {
    const indent = '  '.repeat(depth);
    let name = escape(node.title || 'Untitled');
    if (depth === 0 && node.id === snap.meta.centralNodeId) name = `**${name}**`;
    let line = `${indent}- ${node.icon ? `${node.icon} ` : ''}${name}`;
    if (node.category) line += ` _(${escape(node.category)})_`;
    if (node.tags.length > 0) line += ` ${node.tags.map((tag) => `#${tag.replace(/\s+/g, '-')}`).join(' ')}`;
    lines.push(line);
    const description = node.description.trim();
    if (description !== '') for (const text of description.split('\n')) lines.push(`${indent}  ${text}`);
    for (const edge of edges) {
      const other = edge.sourceId === node.id ? edge.targetId : edge.targetId === node.id && !edge.directed ? edge.sourceId : null;
      if (other === null) continue;
      lines.push(`${indent}  - Linked to: ${titleOf(other)}${edge.label ? ` (${escape(edge.label)})` : ''}`);
    }
  };
  const stack: [MapNode, number][] = [...(snap.children.get(null) ?? [])].reverse().map((node) => [node, 0]);
  while (stack.length > 0) {
    const [node, depth] = stack.pop()!;
    write(node, depth);
    const kids = snap.children.get(node.id) ?? [];
    for (let i = kids.length - 1; i >= 0; i--) stack.push([kids[i]!, depth + 1]);
  }
  return `${lines.join('\n')}\n`;
}
