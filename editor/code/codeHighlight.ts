import type { Fragment, Node as PMNode } from '@tiptap/pm/model';
import { PluginKey, type PluginSpec, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';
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
}

/** The plugin's key, for reading its decorations. */
export const codeHighlightKey = new PluginKey<DecorationSet>('codeHighlight');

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

/**
 * Highlights code blocks with lowlight as inline decorations. Each block's text is highlighted
 * once and kept with its content (which a block keeps through changes of its other attributes);
 * after a change only the code blocks inside the changed range are looked at again, so a paste of
 * many blocks, or typing in one, does not redo the others.
 */
export function codeHighlightFields({ name, lowlight, defaultLanguage }: CodeHighlightOptions): PluginSpec<DecorationSet> {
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

  /** Calls `visit` for each code block overlapping from..to, not looking inside other text blocks. */
  const eachBlock = (doc: PMNode, from: number, to: number, visit: (node: PMNode, pos: number) => void): void => {
    doc.nodesBetween(from, to, (node, pos) => {
      if (node.type.name === name) {
        visit(node, pos);
        return false;
      }
      return !node.isTextblock;
    });
  };

  const whole = (doc: PMNode): DecorationSet => {
    const decorations: Decoration[] = [];
    eachBlock(doc, 0, doc.content.size, (node, pos) => decorationsOf(node, pos, decorations));
    return DecorationSet.create(doc, decorations);
  };

  return {
    key: codeHighlightKey,
    state: {
      // Also called once the grammars have loaded: what was highlighted before them is forgotten.
      init: (_, { doc }) => {
        highlighted = new WeakMap();
        return whole(doc);
      },
      apply: (tr, set) => {
        if (!tr.docChanged) return set;
        const span = changedSpan(tr);
        if (!span) return set.map(tr.mapping, tr.doc);
        // A change over most of the document (a paste into an empty page, a load) is cheaper to draw afresh.
        if (span.to - span.from > tr.doc.content.size / 2) return whole(tr.doc);
        const mapped = set.map(tr.mapping, tr.doc);
        const stale: Decoration[] = [];
        const fresh: Decoration[] = [];
        eachBlock(tr.doc, span.from, span.to, (node, pos) => {
          stale.push(...mapped.find(pos + 1, pos + node.nodeSize - 1));
          decorationsOf(node, pos, fresh);
        });
        if (stale.length === 0 && fresh.length === 0) return mapped;
        return mapped.remove(stale).add(tr.doc, fresh);
      },
    },
    props: {
      decorations: (state) => codeHighlightKey.getState(state),
    },
  };
}
