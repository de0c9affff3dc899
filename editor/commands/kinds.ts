import type { Node as PMNode, NodeType, ResolvedPos } from '@tiptap/pm/model';
import { BLOCK_COLOR_TYPES } from '../schema/blockColor';

const COLORED: ReadonlySet<string> = new Set(BLOCK_COLOR_TYPES);

/** The kinds a text block can be turned into. */
export type TurnIntoKind =
  | 'paragraph'
  | 'h1'
  | 'h2'
  | 'h3'
  | 'todo'
  | 'bullet'
  | 'numbered'
  | 'toggle'
  | 'toggleH1'
  | 'toggleH2'
  | 'toggleH3'
  | 'quote'
  | 'callout'
  | 'code';

/** Whether a node type stores a whole-block colour. */
export function carriesColor(type: NodeType): boolean {
  return COLORED.has(type.name);
}

/** Whether a node is a list or to-do item. */
export function isItem(node: PMNode): boolean {
  return node.type.name === 'listItem' || node.type.name === 'taskItem';
}

/** Whether blocks directly inside this node count as blocks of their own (the page or a column). */
export function holdsTopBlocks(node: PMNode): boolean {
  return node.type.name === 'doc' || node.type.name === 'column';
}

/**
 * The kind of the block around a position: walking outwards, the first code block,
 * toggle summary, item, quote or callout, or the innermost heading or paragraph.
 */
export function kindAt($pos: ResolvedPos): TurnIntoKind | null {
  for (let depth = $pos.depth; depth > 0; depth -= 1) {
    const node = $pos.node(depth);
    switch (node.type.name) {
      case 'codeBlock':
        return 'code';
      case 'detailsSummary':
        return toggleKind($pos.node(depth - 1));
      case 'taskItem':
        return 'todo';
      case 'listItem':
        return $pos.node(depth - 1).type.name === 'orderedList' ? 'numbered' : 'bullet';
      case 'blockquote':
        return 'quote';
      case 'callout':
        return 'callout';
      case 'heading':
      case 'paragraph': {
        if (depth !== $pos.depth) break;
        const container = $pos.node(depth - 1);
        if ($pos.index(depth - 1) === 0 && ['taskItem', 'listItem', 'blockquote', 'callout'].includes(container.type.name)) {
          return kindAt($pos.doc.resolve($pos.before(depth)));
        }
        return node.type.name === 'heading' ? headingKind(node) : 'paragraph';
      }
    }
  }
  return null;
}

function toggleKind(details: PMNode): TurnIntoKind {
  const level = Number(details.attrs.level ?? 0);
  return level === 1 ? 'toggleH1' : level === 2 ? 'toggleH2' : level === 3 ? 'toggleH3' : 'toggle';
}

function headingKind(heading: PMNode): TurnIntoKind {
  const level = Number(heading.attrs.level ?? 1);
  return level === 2 ? 'h2' : level === 3 ? 'h3' : 'h1';
}

/** The block node starting at a position, or null when there is none (inline nodes and out-of-range positions included). */
export function blockAt(doc: PMNode, pos: number): PMNode | null {
  if (!Number.isInteger(pos) || pos < 0 || pos >= doc.content.size) return null;
  const node = doc.nodeAt(pos);
  return node && node.isBlock ? node : null;
}
