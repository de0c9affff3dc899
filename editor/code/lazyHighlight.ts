import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, type EditorState, type PluginSpec, type Transaction } from '@tiptap/pm/state';
import type { EditorView } from '@tiptap/pm/view';
import { changedWindow } from '../schema/changedWindow';
import { codeHighlighterNow, loadCodeHighlighter, type Lowlight } from './highlighterLoader';
import type { HighlightState } from './codeHighlight';

type Tree = ReturnType<Lowlight['highlight']>;

// No classes, so the code shows as plain text until the grammars arrive.
const PLAIN: Tree = { type: 'root', children: [], data: { language: undefined, relevance: 0 } };

/** The meta a transaction carries once the highlighter has loaded, so the decorations are computed afresh. */
const LOADED = 'codeHighlighterLoaded';

/**
 * A stand-in for the highlighter that the code block extension is configured with: it answers through the real one
 * once loaded, and with plain trees before.
 */
export const lazyHighlighter = {
  highlight: (language: string, text: string): Tree => codeHighlighterNow()?.highlight(language, text) ?? PLAIN,
  highlightAuto: (text: string): Tree => codeHighlighterNow()?.highlightAuto(text) ?? PLAIN,
  listLanguages: (): string[] => codeHighlighterNow()?.listLanguages() ?? [],
  registered: (language: string): boolean => codeHighlighterNow()?.registered(language) ?? false,
  ready: (): boolean => codeHighlighterNow() !== null,
};

function hasNode(doc: PmNode, name: string, from = 0, to = doc.content.size): boolean {
  let found = false;
  if (from >= to) return false;
  doc.nodesBetween(from, to, (node) => {
    if (node.type.name === name) found = true;
    // A code block is a text block of its own: nothing inside text can be one.
    return !found && !node.isTextblock;
  });
  return found;
}

/**
 * A plugin from the code highlight's fields, made to load the grammars when a document first holds a code
 * block and to highlight every block again once they have loaded.
 */
export function highlightOnLoad(highlight: PluginSpec<HighlightState>, nodeName: string): Plugin {
  const state = highlight.state;
  if (!state) throw new RangeError('The code highlight plugin keeps no state');
  return new Plugin<HighlightState>({
    ...highlight,
    state: {
      init: state.init,
      apply: (tr: Transaction, value: HighlightState, before: EditorState, after: EditorState) =>
        tr.getMeta(LOADED) === true ? state.init({}, after) : state.apply(tr, value, before, after),
    },
    view: (view: EditorView) => {
      const steps = highlight.view?.(view);
      let live = true;
      let started = codeHighlighterNow() !== null;
      // After a change only the top-level blocks it replaced need looking at: the others were looked at before.
      const watch = (doc: PmNode, previous: PmNode | null): void => {
        const window = previous ? changedWindow(previous, doc) : null;
        if (started || !hasNode(doc, nodeName, window?.fromAfter, window?.toAfter)) return;
        started = true;
        void loadCodeHighlighter().then(() => {
          if (live) view.dispatch(view.state.tr.setMeta(LOADED, true));
        });
      };
      watch(view.state.doc, null);
      return {
        update: (next, previous) => {
          if (next.state.doc !== previous.doc) watch(next.state.doc, previous.doc);
          steps?.update?.(next, previous);
        },
        destroy: () => {
          live = false;
          steps?.destroy?.();
        },
      };
    },
  });
}
