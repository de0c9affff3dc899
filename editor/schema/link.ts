import Link from '@tiptap/extension-link';
import { Plugin } from '@tiptap/pm/state';
import { fromSharedDocument } from './sharedChange';

/**
 * Links, autolinked only as they are typed here: text from the shared document (the stored
 * body, a collaborator's edit) got its links where it was written, and scanning it would have
 * a mere load write to the page.
 */
export const PageLink = Link.extend({
  addProseMirrorPlugins() {
    return (this.parent?.() ?? []).map((plugin) => {
      const append = plugin.spec.appendTransaction;
      if (!append) return plugin;
      return new Plugin({
        ...plugin.spec,
        appendTransaction: (transactions, before, after) =>
          transactions.every(fromSharedDocument) ? null : append.call(plugin, transactions, before, after),
      });
    });
  },
});
