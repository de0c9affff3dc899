import { Fragment, type Node as PMNode, type NodeType, type ResolvedPos, type Schema } from '@tiptap/pm/model';
import { TextSelection, type EditorState, type Transaction } from '@tiptap/pm/state';
import { findWrapping, liftTarget } from '@tiptap/pm/transform';
import { wrapRangeInList } from '@tiptap/pm/schema-list';
import { carriesColor, holdsTopBlocks, kindAt, type TurnIntoKind } from './kinds';

/** A state command in the editing engine's style: checks, and when given `dispatch`, applies. */
export type StateCommand = (state: EditorState, dispatch?: (tr: Transaction) => void) => boolean;

/** Turns the cursor's block into another kind, keeping its colour; one transaction. */
export function turnInto(kind: TurnIntoKind): StateCommand {
  return (state, dispatch) => {
    const tr = state.tr;
    if (!turnIntoOn(tr, kind)) return false;
    if (tr.docChanged) dispatch?.(tr.scrollIntoView());
    return true;
  };
}

/** Adds the steps that turn the block at the transaction's cursor into another kind; false when it cannot. */
export function turnIntoOn(tr: Transaction, kind: TurnIntoKind): boolean {
  const current = kindAt(tr.selection.$from);
  if (current === kind) return true;
  const color = rememberedColor(tr.selection.$from);
  unwrap(tr, current);
  plainParagraphs(tr);
  if (!applyKind(tr, kind)) return false;
  if (color !== null) restoreColor(tr, color);
  return true;
}

/** The first block colour met walking outwards from the cursor. */
function rememberedColor($from: ResolvedPos): string | null {
  for (let depth = $from.depth; depth > 0; depth -= 1) {
    const value: unknown = $from.node(depth).attrs.blockColor;
    if (typeof value === 'string') return value;
  }
  return null;
}

function nodeType(schema: Schema, name: string): NodeType {
  const type = schema.nodes[name];
  if (!type) throw new RangeError(`The schema has no node type ${name}`);
  return type;
}

/** Takes the block out of a toggle, code block or callout. */
function unwrap(tr: Transaction, current: TurnIntoKind | null): void {
  const { $from } = tr.selection;
  const schema = tr.doc.type.schema;
  if (current === 'code') {
    tr.setBlockType($from.before(), $from.after(), nodeType(schema, 'paragraph'));
    return;
  }
  if (current === 'callout') {
    const range = $from.blockRange($from, (node) => node.type.name === 'callout');
    const target = range && liftTarget(range);
    if (range && typeof target === 'number') tr.lift(range, target);
    return;
  }
  if (current?.startsWith('toggle')) {
    for (let depth = $from.depth; depth > 0; depth -= 1) {
      const details = $from.node(depth);
      if (details.type.name !== 'details') continue;
      const pos = $from.before(depth);
      const offset = $from.pos - $from.start();
      tr.replaceWith(pos, pos + details.nodeSize, toggleBlocks(details));
      tr.setSelection(TextSelection.create(tr.doc, pos + 1 + Math.min(offset, details.firstChild?.content.size ?? 0)));
      return;
    }
  }
}

/** A toggle's summary as a paragraph followed by its content blocks. */
export function toggleBlocks(details: PMNode): Fragment {
  const schema = details.type.schema;
  const summary = details.firstChild;
  const body = details.lastChild;
  const blocks: PMNode[] = [nodeType(schema, 'paragraph').create(null, summary?.content)];
  body?.forEach((block) => blocks.push(block));
  return Fragment.fromArray(blocks);
}

/** Makes every selected text block a paragraph outside lists and quotes. */
function plainParagraphs(tr: Transaction): void {
  const schema = tr.doc.type.schema;
  const paragraph = nodeType(schema, 'paragraph');
  // Each lift removes one wrapper; nesting depth bounds the number of rounds.
  for (let round = 0; round < 12; round += 1) {
    const { $from, $to } = tr.selection;
    const range = $from.blockRange($to);
    if (!range) break;
    const wrapper = range.parent.type.name;
    if (!['listItem', 'taskItem', 'blockquote'].includes(wrapper)) break;
    const target = liftTarget(range);
    if (typeof target !== 'number') break;
    tr.lift(range, target);
  }
  setTextblocks(tr, paragraph);
}

/** Gives every selected text block (toggle summaries aside) a type, keeping the attributes both types know. */
function setTextblocks(tr: Transaction, type: NodeType, attrs: Record<string, unknown> = {}): boolean {
  const { from, to } = tr.selection;
  tr.setBlockType(from, to, type, (node) => ({ ...keptAttrs(node, type), ...attrs }));
  return true;
}

/** Applies the target kind to the (now plain) selected blocks. */
function applyKind(tr: Transaction, kind: TurnIntoKind): boolean {
  const schema = tr.doc.type.schema;
  const { $from, $to } = tr.selection;
  const wrap = (name: string, attrs: Record<string, unknown> | null = null): boolean => {
    const range = $from.blockRange($to);
    const wrapping = range && findWrapping(range, nodeType(schema, name), attrs);
    if (!range || !wrapping) return false;
    tr.wrap(range, wrapping);
    return true;
  };
  const list = (name: string): boolean => {
    const range = $from.blockRange($to);
    return range !== null && wrapRangeInList(tr, range, nodeType(schema, name));
  };
  switch (kind) {
    case 'paragraph':
      return setTextblocks(tr, nodeType(schema, 'paragraph'));
    case 'h1':
    case 'h2':
    case 'h3':
      return setTextblocks(tr, nodeType(schema, 'heading'), { level: Number(kind.slice(1)) });
    case 'bullet':
      return list('bulletList');
    case 'numbered':
      return list('orderedList');
    case 'todo':
      return list('taskList');
    case 'quote':
      return wrap('blockquote');
    case 'callout':
      return wrap('callout');
    case 'code':
      return setTextblocks(tr, nodeType(schema, 'codeBlock'));
    case 'toggle':
    case 'toggleH1':
    case 'toggleH2':
    case 'toggleH3':
      return wrapInToggle(tr, kind === 'toggle' ? 0 : Number(kind.slice(-1)));
  }
}

/** The attributes a block keeps when its type changes: those both types know. */
function keptAttrs(node: PMNode, type: NodeType): Record<string, unknown> {
  const kept: Record<string, unknown> = {};
  // A fresh node of the new type carries every attribute that type knows, each at its default.
  for (const name of Object.keys(type.create().attrs)) if (name in node.attrs && name !== 'level') kept[name] = node.attrs[name];
  return kept;
}

/** Wraps the selected blocks into a new open toggle with an empty summary holding the cursor. */
function wrapInToggle(tr: Transaction, level: number): boolean {
  const schema = tr.doc.type.schema;
  const { $from, $to } = tr.selection;
  const range = $from.blockRange($to);
  if (!range) return false;
  const blocks: PMNode[] = [];
  for (let index = range.startIndex; index < range.endIndex; index += 1) blocks.push(range.parent.child(index));
  const details = nodeType(schema, 'details').create({ open: true, level }, [
    nodeType(schema, 'detailsSummary').create(),
    nodeType(schema, 'detailsContent').create(null, blocks),
  ]);
  tr.replaceWith(range.start, range.end, details);
  tr.setSelection(TextSelection.create(tr.doc, range.start + 2));
  return true;
}

/**
 * Puts the remembered colour on the outermost coloured node around the cursor, not
 * looking past the block that sits directly on the page or in a column.
 */
function restoreColor(tr: Transaction, color: string): void {
  const { $from } = tr.selection;
  let target = -1;
  for (let depth = $from.depth; depth > 0; depth -= 1) {
    if (carriesColor($from.node(depth).type)) target = depth;
    if (holdsTopBlocks($from.node(depth - 1))) break;
  }
  if (target > 0) tr.setNodeAttribute($from.before(target), 'blockColor', color);
}
