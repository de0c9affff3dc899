import type { Fragment, Node as PMNode } from '@tiptap/pm/model';
import { PluginKey, type EditorState, type PluginSpec, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet, type EditorView } from '@tiptap/pm/view';
import type { Lowlight as FullLowlight } from './highlighterLoader';

/** The part of the highlighter this plugin calls. */
type Lowlight = Pick<FullLowlight, 'highlight' | 'highlightAuto' | 'registered'>;
type Tree = ReturnType<Lowlight['highlight']>;
type TreeNode = Tree['children'][number];

/** One highlighted run of a code block's text, as offsets into that text. */
interface Run {
  readonly from: number;
  readonly to: number;
  readonly className: string;
}

/** What the highlighter made of one text in one language. */
interface Highlighted {
  readonly language: string;
  readonly runs: readonly Run[];
}

/** What the highlighter plugin needs to know. */
export interface CodeHighlightOptions {
  /** The code block's node name. */
  readonly name: string;
  readonly lowlight: Lowlight;
  /** The language of blocks that name none; with none at all, the highlighter guesses. */
  readonly defaultLanguage: string | null | undefined;
  /** Whether highlighting can show anything yet; until then no block is looked at. */
  readonly ready?: () => boolean;
}

/** What the plugin keeps: the decorations, and the code blocks still to be highlighted. */
export interface HighlightState {
  readonly set: DecorationSet;
  /** The positions of code blocks whose highlighting is still to come, ascending. */
  readonly waiting: readonly number[];
}

/** The plugin's key, for reading its decorations. */
export const codeHighlightKey = new PluginKey<HighlightState>('codeHighlight');

/** The meta of a step that highlights more of the waiting blocks, those nearest the given position first. */
export const HIGHLIGHT_MORE = 'codeHighlightMore';

/**
 * About how many characters of code one step highlights: past it, the blocks further from the selection wait
 * until they are scrolled onto the screen.
 */
export const HIGHLIGHT_STEP = 12_000;

// Adding decorations costs in proportion to them times the page's top-level blocks, so a step also stops at this many.
const STEP_DECORATIONS = 600;

/** Appends the runs of a highlighted tree from `at`; returns the offset after it. */
function collectRuns(nodes: readonly TreeNode[], classes: readonly string[], at: number, runs: Run[]): number {
  let offset = at;
  for (const node of nodes) {
    if (node.type === 'element') {
      offset = collectRuns(node.children, [...classes, ...((node.properties.className as string[] | undefined) ?? [])], offset, runs);
    } else if (node.type === 'text') {
      const to = offset + node.value.length;
      if (classes.length > 0) runs.push({ from: offset, to, className: classes.join(' ') });
      offset = to;
    }
  }
  return offset;
}

/** A text highlighted in a language the highlighter knows, else with its guess. */
function highlight(lowlight: Lowlight, language: string, text: string): readonly Run[] {
  const tree = language && lowlight.registered(language) ? lowlight.highlight(language, text) : lowlight.highlightAuto(text);
  const runs: Run[] = [];
  collectRuns(tree.children, [], 0, runs);
  return runs;
}

/**
 * The positions a transaction changed, as one range of its resulting document that covers every
 * change, or null when it changed nothing. One pass over the steps: mapping each step's range
 * through every later step would cost steps² for a transaction of many small changes.
 */
function changedSpan(tr: Transaction): { from: number; to: number } | null {
  let from = -1;
  let to = -1;
  const add = (start: number, end: number): void => {
    from = from < 0 ? start : Math.min(from, start);
    to = Math.max(to, end);
  };
  tr.steps.forEach((step, i) => {
    const map = tr.mapping.maps[i]!;
    if (from >= 0) {
      from = map.map(from, -1);
      to = map.map(to, 1);
    }
    let moved = false;
    map.forEach((_oldStart, _oldEnd, start, end) => {
      moved = true;
      add(start, end);
    });
    if (moved) return;
    // Attribute and mark steps move nothing, yet change the node or the text they name.
    const named = step as unknown as { pos?: unknown; from?: unknown; to?: unknown };
    if (typeof named.pos === 'number') add(named.pos, named.pos + 1);
    else if (typeof named.from === 'number' && typeof named.to === 'number') add(named.from, named.to);
  });
  return from < 0 ? null : { from, to };
}

/** Sorted positions without repeats. */
function union(a: readonly number[], b: readonly number[]): number[] {
  if (a.length === 0) return [...b];
  return [...new Set([...a, ...b])].sort((x, y) => x - y);
}

/** The index in ascending `positions` of the one nearest `pos`. */
function nearestIndex(positions: readonly number[], pos: number): number {
  let low = 0;
  let high = positions.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (positions[mid]! < pos) low = mid + 1;
    else high = mid;
  }
  if (low > 0 && (low === positions.length || pos - positions[low - 1]! <= positions[low]! - pos)) return low - 1;
  return low;
}

/**
 * Highlights code blocks with lowlight as inline decorations. Each block's text is highlighted
 * once and kept with its content (which a block keeps through changes of its other attributes);
 * after a change only the code blocks inside the changed range are looked at again, so a paste of
 * many blocks, or typing in one, does not redo the others. Past `HIGHLIGHT_STEP` characters only the
 * blocks nearest the selection are highlighted; the others wait until they come onto the screen.
 */
export function codeHighlightFields({ name, lowlight, defaultLanguage, ready = () => true }: CodeHighlightOptions): PluginSpec<HighlightState> {
  let highlighted = new WeakMap<Fragment, Highlighted>();

  const decorationsOf = (node: PMNode, pos: number, out: Decoration[]): void => {
    const language = (node.attrs.language as string | null | undefined) || defaultLanguage || '';
    let known = highlighted.get(node.content);
    if (!known || known.language !== language) {
      known = { language, runs: highlight(lowlight, language, node.textContent) };
      highlighted.set(node.content, known);
    }
    const start = pos + 1;
    for (const run of known.runs) out.push(Decoration.inline(start + run.from, start + run.to, { class: run.className }));
  };

  /** The code blocks overlapping from..to, by position, not looking inside other text blocks. */
  const blocksIn = (doc: PMNode, from: number, to: number): Map<number, PMNode> => {
    const found = new Map<number, PMNode>();
    doc.nodesBetween(from, to, (node, pos) => {
      if (node.type.name === name) {
        found.set(pos, node);
        return false;
      }
      return !node.isTextblock;
    });
    return found;
  };

  /** Highlights the waiting blocks nearest `near` up to a step's worth; the rest keep waiting. */
  const step = (doc: PMNode, set: DecorationSet, waiting: readonly number[], near: number, known?: ReadonlyMap<number, PMNode>): HighlightState => {
    if (waiting.length === 0) return { set, waiting };
    const fresh: Decoration[] = [];
    const done = new Set<number>();
    let left = nearestIndex(waiting, near);
    let right = left + 1;
    let budget = HIGHLIGHT_STEP;
    while (budget > 0 && fresh.length < STEP_DECORATIONS && (left >= 0 || right < waiting.length)) {
      // Outwards from the nearest, the closer side first.
      const takeLeft = left >= 0 && (right >= waiting.length || near - waiting[left]! <= waiting[right]! - near);
      const pos = takeLeft ? waiting[left--]! : waiting[right++]!;
      done.add(pos);
      const node = known?.get(pos) ?? doc.nodeAt(pos);
      if (node?.type.name !== name) continue;
      budget -= Math.max(1, node.content.size);
      decorationsOf(node, pos, fresh);
    }
    return {
      set: fresh.length > 0 ? set.add(doc, fresh) : set,
      waiting: done.size === waiting.length ? [] : waiting.filter((pos) => !done.has(pos)),
    };
  };

  const start = (state: EditorState): HighlightState => {
    highlighted = new WeakMap();
    const blocks = ready() ? blocksIn(state.doc, 0, state.doc.content.size) : new Map<number, PMNode>();
    return step(state.doc, DecorationSet.empty, [...blocks.keys()], state.selection.head, blocks);
  };

  return {
    key: codeHighlightKey,
    state: {
      // Also called once the grammars have loaded: what was highlighted before them is forgotten.
      init: (_, state) => start(state),
      apply: (tr, value) => {
        const more = tr.getMeta(HIGHLIGHT_MORE) as number | undefined;
        if (!tr.docChanged) return more === undefined ? value : step(tr.doc, value.set, value.waiting, more);
        let set = value.set.map(tr.mapping, tr.doc);
        const waiting: number[] = [];
        for (const pos of value.waiting) {
          const mapped = tr.mapping.mapResult(pos, 1);
          if (!mapped.deleted) waiting.push(mapped.pos);
        }
        const span = changedSpan(tr);
        if (!span || !ready()) return { set, waiting };
        // The changed blocks lose what they showed and are highlighted afresh, the ones by the selection first.
        const changed = blocksIn(tr.doc, span.from, span.to);
        if (changed.size > 0 && set !== DecorationSet.empty) {
          // Every code block between the first and the last changed one lies in the change.
          let from = Infinity;
          let to = -Infinity;
          for (const [pos, node] of changed) {
            from = Math.min(from, pos + 1);
            to = Math.max(to, pos + node.nodeSize - 1);
          }
          const stale = set.find(from, to);
          if (stale.length > 0) set = set.remove(stale);
        }
        const others = waiting.filter((pos) => !changed.has(pos));
        const now = step(tr.doc, set, [...changed.keys()], tr.selection.head, changed);
        return { set: now.set, waiting: union(others, now.waiting) };
      },
    },
    props: {
      decorations: (state) => codeHighlightKey.getState(state)?.set,
    },
    view: (view) => highlightInSteps(view),
  };
}

/** The range of top-level blocks on screen, or null when the editor is off screen or nothing can tell. */
function onScreen(view: EditorView): { from: number; to: number } | null {
  const box = view.dom.getBoundingClientRect();
  const top = Math.max(box.top, 0);
  const bottom = Math.min(box.bottom, window.innerHeight);
  if (bottom <= top) return null;
  const left = box.left + box.width / 2;
  const first = view.posAtCoords({ left, top: top + 1 });
  const last = view.posAtCoords({ left, top: bottom - 1 });
  if (!first || !last) return null;
  const $first = view.state.doc.resolve(first.pos);
  return { from: $first.depth > 0 ? $first.before(1) : first.pos, to: last.pos };
}

/** Whether a waiting block starts within the range. */
function waitsWithin(waiting: readonly number[], from: number, to: number): boolean {
  const index = nearestIndex(waiting, from);
  return [waiting[index], waiting[index + 1]].some((pos) => pos !== undefined && pos >= from && pos <= to);
}

// Blocks left waiting are highlighted when they scroll onto the screen, a step at a time: highlighting
// every block of a long page, on screen or not, froze it.
function highlightInSteps(view: EditorView) {
  let frame: number | undefined;
  const check = (): void => {
    frame = undefined;
    const waiting = codeHighlightKey.getState(view.state)?.waiting ?? [];
    const range = waiting.length > 0 ? onScreen(view) : null;
    if (range && waitsWithin(waiting, range.from, range.to)) view.dispatch(view.state.tr.setMeta(HIGHLIGHT_MORE, (range.from + range.to) >> 1));
  };
  const scrolled = (): void => {
    frame ??= requestAnimationFrame(check);
  };
  const document = view.dom.ownerDocument;
  // Scrolling of any scroller holding the editor.
  document.addEventListener('scroll', scrolled, { capture: true, passive: true });
  return {
    destroy: () => {
      document.removeEventListener('scroll', scrolled, { capture: true });
      if (frame !== undefined) cancelAnimationFrame(frame);
    },
  };
}
