import type { Editor, NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';

/** The text a quiet stand-in shows for a block whose own view is not available. */
export type Describe = (node: PmNode, editor: Editor) => string;

/**
 * A plain, non-editable card naming the block and its main attribute; the block itself is stored and
 * copied unchanged, so documents holding it are never damaged.
 */
export function placeholderView(describe: Describe): NodeViewRenderer {
  return ({ node, editor }) => {
    let current = node;
    const dom = document.createElement('div');
    dom.className = 'block-placeholder';
    dom.dataset.type = node.type.name;
    dom.contentEditable = 'false';
    const render = () => {
      dom.textContent = describe(current, editor);
    };
    render();
    return {
      dom,
      update: (next) => {
        if (next.type !== current.type) return false;
        current = next;
        render();
        return true;
      },
      ignoreMutation: () => true,
    };
  };
}
