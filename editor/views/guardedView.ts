import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import type { NodeView } from '@tiptap/pm/view';

/** The text a block shows in place of a view that failed to draw. */
export function viewFailureText(error: unknown): string {
  const detail = error instanceof Error && error.message !== '' ? `: ${error.message}` : '';
  return `This block can’t be shown${detail}`;
}

/**
 * The stand-in for a view that threw. The block stays in the document unchanged; its own content, if
 * it has any, stays editable under the message, so nothing on the page is lost or locked.
 */
function failedView(node: PmNode, error: unknown): NodeView {
  const dom = document.createElement(node.isInline ? 'span' : 'div');
  dom.className = 'block-error';
  dom.dataset.type = node.type.name;
  const message = document.createElement(node.isInline ? 'span' : 'div');
  message.className = 'block-error-message';
  message.contentEditable = 'false';
  message.textContent = viewFailureText(error);
  dom.append(message);
  if (node.isLeaf) {
    dom.contentEditable = 'false';
    return { dom, ignoreMutation: () => true };
  }
  const contentDOM = document.createElement('div');
  dom.append(contentDOM);
  return { dom, contentDOM, ignoreMutation: (mutation) => mutation.type !== 'selection' && !contentDOM.contains(mutation.target) };
}

/**
 * A block view that cannot take the page down: a failure while it is built is drawn in its place, and
 * a failure while it updates has it rebuilt (and so drawn as failed when it fails again).
 */
export function guardedView(renderer: NodeViewRenderer): NodeViewRenderer {
  return (props) => {
    let view: NodeView;
    try {
      view = renderer(props);
    } catch (error) {
      return failedView(props.node, error);
    }
    const update = view.update?.bind(view);
    if (!update) return view;
    return Object.assign(view, {
      update: (...args: Parameters<typeof update>) => {
        try {
          return update(...args);
        } catch {
          return false;
        }
      },
    });
  };
}
