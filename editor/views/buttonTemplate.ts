import type { Mark, Node as PmNode, NodeType, Schema } from '@tiptap/pm/model';
import { isRecord, stripIds, type Block } from '../../core/blocks';

/** The blocks of a stored template: the JSON text of a block array; anything else reads as none. */
export function templateJson(text: unknown): Block[] {
  if (typeof text !== 'string') return [];
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? parsed.filter(isRecord).map((block) => block as unknown as Block) : [];
  } catch {
    return [];
  }
}

function marksOf(json: Record<string, unknown>, schema: Schema): Mark[] {
  if (!Array.isArray(json.marks)) return [];
  const marks: Mark[] = [];
  for (const raw of json.marks) {
    if (!isRecord(raw) || typeof raw.type !== 'string' || !schema.marks[raw.type]) continue;
    try {
      marks.push(schema.markFromJSON(raw));
    } catch {
      // A mark with attributes it cannot hold is left off; the text stays.
    }
  }
  return marks;
}

/** The children, in order, that a node of `type` can hold one after another, with only the marks it allows. */
function fitting(type: NodeType, children: readonly PmNode[]): PmNode[] {
  const kept: PmNode[] = [];
  let match = type.contentMatch;
  for (const child of children) {
    const next = match.matchType(child.type);
    if (!next) continue;
    kept.push(child.mark(child.marks.filter((mark) => type.allowsMarkType(mark.type))));
    match = next;
  }
  return kept;
}

/**
 * The node a block's JSON makes in this schema, with whatever does not fit dropped at every depth:
 * unknown types and marks, and children where their parent cannot hold them; null when nothing fits.
 */
function fit(json: unknown, schema: Schema): PmNode | null {
  if (!isRecord(json) || typeof json.type !== 'string') return null;
  const type = schema.nodes[json.type];
  if (!type) return null;
  const marks = marksOf(json, schema);
  if (type.isText) return typeof json.text === 'string' && json.text !== '' ? schema.text(json.text, marks) : null;
  const attrs = isRecord(json.attrs) ? json.attrs : null;
  const children = (Array.isArray(json.content) ? json.content : []).map((child) => fit(child, schema)).filter((child) => child !== null);
  const attempts = [
    () => type.createChecked(attrs, children, marks),
    () => type.createAndFill(attrs, fitting(type, children), marks),
    () => type.createAndFill(attrs, null, marks),
    () => type.createAndFill(),
  ];
  for (const attempt of attempts) {
    try {
      const node = attempt();
      if (node) {
        node.check();
        return node;
      }
    } catch {
      // Try the next, looser form.
    }
  }
  return null;
}

/**
 * Nodes copied from block JSON without any ids, checked against the schema, keeping only the
 * blocks that fit where `fits` says they may go.
 */
export function fitBlocks(blocks: readonly Block[], schema: Schema, fits: (node: PmNode) => boolean = (node) => node.type.isInGroup('block')): PmNode[] {
  return stripIds(blocks)
    .map((block) => fit(block, schema))
    .filter((node) => node !== null && fits(node)) as PmNode[];
}

/** The blocks a button inserts: a fresh copy of its template's blocks that fit (see `fitBlocks`). */
export function templateBlocks(text: unknown, schema: Schema, fits?: (node: PmNode) => boolean): PmNode[] {
  return fitBlocks(templateJson(text), schema, fits);
}

/** The template text of an edited body: its blocks' JSON, or "[]" while it is one empty line. */
export function templateText(doc: PmNode): string {
  const only = doc.childCount === 1 ? doc.firstChild : null;
  if (only?.type.name === 'paragraph' && only.content.size === 0) return '[]';
  return JSON.stringify(doc.content.toJSON() ?? []);
}
