import { Extension } from '@tiptap/core';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import type { EditorProps } from '@tiptap/pm/view';

type NodeViews = NonNullable<EditorProps['nodeViews']>;

/** The key of the plugin that keeps the block views in place. */
export const keepNodeViewsKey = new PluginKey('keepNodeViews');

/**
 * Keeps the editor's block views while the editor is taken off the page. The React binding
 * clears the view's node views when it unmounts, and the view then redraws the whole document
 * once from the schema's HTML form: every image block became a live image and was fetched on
 * every page leave. Offering the same views from a plugin makes that last redraw a no-op.
 */
export const KeepNodeViews = Extension.create({
  name: 'keepNodeViews',
  addProseMirrorPlugins() {
    // Filled in place: the plugin's props are copied once, and this object is read at every redraw.
    const kept: NodeViews = {};
    return [
      new Plugin({
        key: keepNodeViewsKey,
        props: { nodeViews: kept },
        view: (view) => {
          const remember = () => {
            const current = view.props.nodeViews;
            if (!current || Object.keys(current).length === 0) return;
            for (const name of Object.keys(kept)) delete kept[name];
            Object.assign(kept, current);
          };
          remember();
          return { update: remember };
        },
      }),
    ];
  },
});
