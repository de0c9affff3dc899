import { Extension } from '@tiptap/core';
import { PluginKey } from '@tiptap/pm/state';
import Suggestion, { type SuggestionOptions } from '@tiptap/suggestion';
import { editorContext } from '../editorContext';
import { holdsCode } from '../schema/holdsCode';
import { insertMention } from './insertMention';
import { suggestionItems, type SuggestionItem, type SuggestionMode } from './suggestionItems';

/** What draws the mention menu. */
export type MentionRenderer = NonNullable<SuggestionOptions<SuggestionItem, SuggestionItem>['render']>;

/** Options of the mention triggers. */
export interface MentionSuggestionOptions {
  render: MentionRenderer | null;
}

const TRIGGERS: readonly { readonly char: string; readonly mode: SuggestionMode; readonly key: PluginKey }[] = [
  { char: '@', mode: 'all', key: new PluginKey('mentionSuggestion') },
  { char: '[[', mode: 'pages', key: new PluginKey('pageLinkSuggestion') },
];

/**
 * The mention menus: "@" offers dates, people and pages, "[[" pages only; each opens at the
 * start of a text block or after a space, outside code, and its query may hold spaces.
 */
export const MentionSuggestion = Extension.create<MentionSuggestionOptions>({
  name: 'mentionSuggestion',
  // Ahead of the editor's own keys, so Enter, arrows and Escape reach the open menu first.
  priority: 1100,
  addOptions() {
    return { render: null };
  },
  addProseMirrorPlugins() {
    const editor = this.editor;
    const { render } = this.options;
    const host = editorContext(editor).host;
    if (!render || !host) return [];
    return TRIGGERS.map(({ char, mode, key }) =>
      Suggestion<SuggestionItem, SuggestionItem>({
        editor,
        pluginKey: key,
        char,
        allowSpaces: true,
        allowedPrefixes: [' '],
        allow: ({ state, range }) => !holdsCode(state.doc.resolve(range.from).parent),
        items: ({ query }) => suggestionItems(query, mode, new Date(), host, host.locale()),
        command: ({ editor: target, range, props }) => insertMention(target, range, props, host),
        render,
      }),
    );
  },
});
