import { Extension } from '@tiptap/core';
import { Fragment, Slice, type Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type EditorState, type Transaction } from '@tiptap/pm/state';
import { AttrStep, Mapping, ReplaceAroundStep, ReplaceStep } from '@tiptap/pm/transform';
import { newId } from '../../core/ids';
import { changedWindow, type ChangedWindow } from './changedWindow';
import { fromSharedDocument } from './sharedChange';

/** The node types that carry a block `id`. */
export const ID_TYPES = [
  'paragraph',
  'heading',
  'blockquote',
  'bulletList',
  'orderedList',
  'taskList',
  'listItem',
  'taskItem',
  'codeBlock',
  'horizontalRule',
  'details',
  'callout',
  'media',
  'bookmark',
  'embed',
  'table',
  'columnList',
  'column',
  'toc',
  'breadcrumb',
  'syncedBlock',
  'buttonBlock',
  'pageBlock',
  'blockMath',
] as const;

const ID_TYPE_SET: ReadonlySet<string> = new Set(ID_TYPES);

/** Whether nodes of this type carry a block `id`. */
export function carriesId(typeName: string): boolean {
  return ID_TYPE_SET.has(typeName);
}

function idOf(node: PmNode): string | null {
  const id: unknown = node.attrs.id;
  return typeof id === 'string' && id !== '' ? id : null;
}

function copiedAttrs(node: PmNode, blockId: () => string | null): PmNode['attrs'] {
  // A mention's id keys its reminder: a copy gets its own at once, so deleting one keeps the other's.
  if (node.type.name === 'mention') return { ...node.attrs, mentionId: newId('mention') };
  if (!carriesId(node.type.name)) return node.attrs;
  const id = blockId();
  return id === node.attrs.id ? node.attrs : { ...node.attrs, id };
}

function copyWithIds(fragment: Fragment, blockId: () => string | null): Fragment {
  const nodes: PmNode[] = [];
  fragment.forEach((child) => {
    if (child.isText) {
      nodes.push(child);
      return;
    }
    nodes.push(child.type.create(copiedAttrs(child, blockId), copyWithIds(child.content, blockId), child.marks));
  });
  return Fragment.from(nodes);
}

/**
 * A copy of the fragment with every block id cleared, so the copy gets fresh ones when inserted,
 * and every mention given a fresh mention id.
 */
export function clearIds(fragment: Fragment): Fragment {
  return copyWithIds(fragment, () => null);
}

/**
 * A copy of the fragment with a fresh id on every block and a fresh mention id on every mention, for
 * content pasted or dropped in from elsewhere. Given in the same step as the insert, a large paste
 * needs no second change per block afterwards (each of which copied the whole document).
 */
export function withFreshIds(fragment: Fragment): Fragment {
  return copyWithIds(fragment, () => newId('block'));
}

interface Located {
  readonly node: PmNode;
  readonly pos: number;
}

function idNodesBetween(doc: PmNode, from: number, to: number, into: Located[]): void {
  if (from >= to) return;
  doc.nodesBetween(from, to, (node, pos) => {
    if (carriesId(node.type.name)) into.push({ node, pos });
    return !node.isTextblock && !node.isAtom;
  });
}

// The position of a block's first character and how many levels below the block its textblock sits;
// null when the block starts with something that is not text.
function firstCharacter(node: PmNode, pos: number): { pos: number; depth: number } | null {
  let current = node;
  let at = pos;
  let depth = 0;
  while (!current.isTextblock) {
    const first = current.firstChild;
    if (!first || first.isLeaf) return null;
    current = first;
    at += 1;
    depth += 1;
  }
  return { pos: at + 1, depth };
}

/**
 * Where each old block id should now live: on the block holding that block's first character. This is
 * what keeps the id on the right half when a block is split, also at its very start.
 */
function desiredIds(before: PmNode, after: PmNode, mapping: Mapping, window: ChangedWindow) {
  const old: Located[] = [];
  idNodesBetween(before, window.fromBefore, window.toBefore, old);
  const desired = new Map<number, string>();
  for (const { node, pos } of old) {
    const id = idOf(node);
    const anchor = id === null ? null : firstCharacter(node, pos);
    if (id === null || anchor === null) continue;
    const mapped = mapping.mapResult(anchor.pos, 1);
    if (mapped.deletedAfter || mapped.pos < window.fromAfter || mapped.pos > window.toAfter) continue;
    const $pos = after.resolve(mapped.pos);
    const depth = $pos.depth - anchor.depth;
    if (!$pos.parent.isTextblock || depth < 1) continue;
    const target = $pos.node(depth);
    const targetPos = $pos.before(depth);
    if (carriesId(target.type.name) && !desired.has(targetPos)) desired.set(targetPos, id);
  }
  return desired;
}

function idsOutside(doc: PmNode, from: number, to: number): Set<string> {
  const found: Located[] = [];
  idNodesBetween(doc, 0, from, found);
  idNodesBetween(doc, to, doc.content.size, found);
  const ids = new Set<string>();
  for (const { node } of found) {
    const id = idOf(node);
    if (id !== null) ids.add(id);
  }
  return ids;
}

function fresh(used: ReadonlySet<string>): string {
  let id = newId('block');
  while (used.has(id)) id = newId('block');
  return id;
}

/** Gives every changed block without an id, or with one already taken, a fresh id. */
function assignAfterLocalEdit(before: PmNode, state: EditorState, mapping: Mapping): Transaction | null {
  const after = state.doc;
  const window = changedWindow(before, after);
  const desired = desiredIds(before, after, mapping, window);
  const reserved = new Set(desired.values());
  const used = idsOutside(after, window.fromAfter, window.toAfter);
  const changed: Located[] = [];
  idNodesBetween(after, window.fromAfter, window.toAfter, changed);
  const tr = state.tr;
  for (const { node, pos } of changed) {
    const own = idOf(node);
    const want = desired.get(pos);
    let id: string;
    if (want !== undefined && !used.has(want)) id = want;
    else if (own !== null && !used.has(own) && (!reserved.has(own) || want === own)) id = own;
    else id = fresh(used);
    used.add(id);
    if (id !== own) tr.setNodeAttribute(pos, 'id', id);
  }
  return tr.docChanged ? tr : null;
}

function mayTouchIds(tr: Transaction): boolean {
  return tr.steps.some((step) => {
    if (step instanceof AttrStep) return step.attr === 'id';
    if (step instanceof ReplaceStep || step instanceof ReplaceAroundStep) {
      let found = false;
      step.slice.content.descendants((node) => {
        if (carriesId(node.type.name)) found = true;
        return !found && !node.isTextblock;
      });
      return found;
    }
    return false;
  });
}

/**
 * Ids for every block of a document that lacks one and, when `dedupe` is set, for every block whose id
 * repeats one met earlier; the step is kept out of undo history. Null when nothing needs one.
 */
export function assignMissingIds(state: EditorState, dedupe: boolean): Transaction | null {
  const all: Located[] = [];
  idNodesBetween(state.doc, 0, state.doc.content.size, all);
  const used = new Set<string>();
  for (const { node } of all) {
    const id = idOf(node);
    if (id !== null) used.add(id);
  }
  const seen = new Set<string>();
  const tr = state.tr;
  for (const { node, pos } of all) {
    const own = idOf(node);
    if (own === null || (dedupe && seen.has(own))) {
      const id = fresh(used);
      used.add(id);
      tr.setNodeAttribute(pos, 'id', id);
    } else {
      seen.add(own);
    }
  }
  return tr.docChanged ? tr.setMeta('addToHistory', false) : null;
}

/** The key of the plugin that keeps block ids assigned and unique. */
export const blockIdsKey = new PluginKey('blockIds');

/**
 * Block `id`s: read from and written as "data-id"; local edits give new blocks fresh ids in the same step,
 * changes from collaborators are left alone, and pasted or dropped-in content arrives without ids.
 */
export const BlockIds = Extension.create({
  name: 'blockIds',
  addGlobalAttributes() {
    return [
      {
        types: [...ID_TYPES],
        attributes: {
          id: {
            default: null,
            keepOnSplit: false,
            parseHTML: (el) => el.getAttribute('data-id'),
            renderHTML: (attrs) => (typeof attrs.id === 'string' ? { 'data-id': attrs.id } : {}),
          },
        },
      },
    ];
  },
  addProseMirrorPlugins() {
    return [
      new Plugin({
        key: blockIdsKey,
        appendTransaction: (transactions, oldState, newState) => {
          if (transactions.some(fromSharedDocument) || !transactions.some(mayTouchIds)) return null;
          const mapping = new Mapping();
          for (const tr of transactions) mapping.appendMapping(tr.mapping);
          return assignAfterLocalEdit(oldState.doc, newState, mapping);
        },
        props: {
          // A move inside this editor keeps its ids; everything else pasted or dropped gets fresh ones.
          transformPasted: (slice, view) =>
            view.dragging?.move ? slice : new Slice(withFreshIds(slice.content), slice.openStart, slice.openEnd),
        },
      }),
    ];
  },
});
