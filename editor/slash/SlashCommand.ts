import { Extension, type Editor, type Range } from '@tiptap/core';
import { PluginKey } from '@tiptap/pm/state';
import Suggestion, { type SuggestionOptions } from '@tiptap/suggestion';
import { editorContext } from '../editorContext';
import type { SlashItem } from './catalogue';
import { slashItems } from './slashItems';
import { holdsCode } from '../schema/holdsCode';

/** The key of the slash menu's suggestion plugin. */
export const slashKey = new PluginKey('slashCommand');

/** What draws the slash menu: the suggestion engine's renderer for slash items. */
export type SlashRenderer = NonNullable<SuggestionOptions<SlashItem, SlashItem>['render']>;

/** Options of the slash command. */
export interface SlashOptions {
  render: SlashRenderer | null;
}

/** Runs a chosen item over the typed "/" and query. */
function choose(editor: Editor, range: Range, item: SlashItem): void {
  item.run(editor, editorContext(editor).host, range);
}

/**
 * The slash menu's trigger: "/" typed at the start of a text block or after a space,
 * outside code; the query runs up to the cursor, spaces included.
 */
export const SlashCommand = Extension.create<SlashOptions>({
  name: 'slashCommand',
  // Ahead of the editor's own keys, so Enter, arrows and Escape reach the open menu first.
  priority: 1100,
  addOptions() {
    return { render: null };
  },
  addProseMirrorPlugins() {
    const editor = this.editor;
    const { render } = this.options;
    if (!render) return [];
    return [
      Suggestion<SlashItem, SlashItem>({
        editor,
        pluginKey: slashKey,
        char: '/',
        allowSpaces: true,
        allowedPrefixes: [' '],
        allow: ({ state, range }) => !holdsCode(state.doc.resolve(range.from).parent),
        items: ({ query }) => slashItems(query, editorContext(editor).host),
        command: ({ editor: target, range, props }) => choose(target, range, props),
        render,
      }),
    ];
  },
});
