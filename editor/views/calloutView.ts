import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { parseBlockColor } from '../schema/palette';
import { mountCalloutIcon, type CalloutIconProps } from './components/calloutIcon';

const DEFAULT_ICON = '💡';

/** The callout in the editor: its icon button, which picks a new emoji, beside the editable body. */
export const calloutView: NodeViewRenderer = ({ node, editor, getPos }) => {
  let current = node;
  const dom = document.createElement('div');
  dom.className = 'callout';
  dom.dataset.type = 'callout';
  const iconArea = document.createElement('div');
  iconArea.className = 'callout-icon-area';
  iconArea.contentEditable = 'false';
  const contentDOM = document.createElement('div');
  contentDOM.className = 'callout-body';
  dom.append(iconArea, contentDOM);

  const pick = (emoji: string): void => {
    const pos = getPos();
    if (pos === undefined) return;
    editor.view.dispatch(editor.state.tr.setNodeAttribute(pos, 'icon', emoji));
  };
  const props = (): CalloutIconProps => ({
    icon: typeof current.attrs.icon === 'string' && current.attrs.icon !== '' ? current.attrs.icon : DEFAULT_ICON,
    editable: editor.isEditable,
    onPick: pick,
  });
  const icon = mountCalloutIcon(iconArea, props());

  const render = (): void => {
    const color = parseBlockColor(current.attrs.blockColor);
    if (color === null) delete dom.dataset.blockcolor;
    else dom.dataset.blockcolor = color;
    if (typeof current.attrs.id === 'string') dom.dataset.id = current.attrs.id;
  };
  render();

  return {
    dom,
    contentDOM,
    update: (next: PmNode) => {
      if (next.type !== current.type) return false;
      const iconChanged = next.attrs.icon !== current.attrs.icon;
      current = next;
      render();
      if (iconChanged) icon.update(props());
      return true;
    },
    ignoreMutation: (mutation) => mutation.type !== 'selection' && !contentDOM.contains(mutation.target),
    // The picker's filter and buttons take their own keys and clicks.
    stopEvent: (event) => event.target instanceof Node && iconArea.contains(event.target),
    destroy: () => icon.destroy(),
  };
};
