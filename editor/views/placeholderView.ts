import type { Editor, NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';

/** The text a quiet stand-in shows for a block whose own view is not available. */
export type Describe = (node: PmNode, editor: Editor) => string;

/** What a click on the stand-in does (opening what the block points at); false when it does nothing. */
export type Activate = (node: PmNode, editor: Editor) => boolean;

/**
 * A plain, non-editable card naming the block and its main attribute; the block itself is stored and
 * copied unchanged, so documents holding it are never damaged.
 */
export function placeholderView(describe: Describe, activate?: Activate): NodeViewRenderer {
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
    // A click, never a drag: the browser sends no click once the pointer has dragged the block.
    const onClick = (event: MouseEvent) => {
      if (activate?.(current, editor)) event.preventDefault();
    };
    if (activate) dom.addEventListener('click', onClick);
    return {
      dom,
      destroy: () => dom.removeEventListener('click', onClick),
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
