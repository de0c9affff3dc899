import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { NodeSelection, TextSelection } from '@tiptap/pm/state';
import type { DatabaseBlockProps } from '../../core/host';
import { editorContext } from '../editorContext';
import { mountComponent } from './components/componentMount';
import { element } from './element';
import { writeAttrs } from './writeAttrs';

/** The view of a database block: the database frame its host draws, inside the page. */
export const databaseBlockView: NodeViewRenderer = ({ node, editor, getPos }) => {
  let current = node;
  const { host } = editorContext(editor);
  const dom = element('div', 'database-block');
  dom.contentEditable = 'false';
  dom.dataset.type = 'database';
  const same = (next: PmNode): boolean => next.type === current.type;
  if (!host) {
    dom.append(element('p', 'db-muted', 'Databases are shown in the workspace.'));
    return { dom, update: same, ignoreMutation: () => true };
  }
  const propsOf = (block: PmNode): DatabaseBlockProps => ({
    databaseId: typeof block.attrs.databaseId === 'string' && block.attrs.databaseId !== '' ? block.attrs.databaseId : null,
    viewSet: typeof block.attrs.viewSet === 'string' && block.attrs.viewSet !== '' ? block.attrs.viewSet : 'main',
    editable: editor.isEditable,
    setDatabaseId: (id) => writeAttrs(editor, getPos, current, { databaseId: id }),
  });
  const mount = mountComponent(dom, host.databases.Block, propsOf(node));
  // Locking a page or moving it to Trash changes whether the editor is editable, not the block.
  let editable = editor.isEditable;
  const onUpdate = () => {
    if (editor.isEditable === editable) return;
    editable = editor.isEditable;
    mount.render(propsOf(current));
  };
  editor.on('update', onUpdate);
  // Working inside the database moves the page's selection off the block, so it does not stay
  // outlined as selected while its cells are edited.
  dom.addEventListener('mousedown', () => {
    const pos = getPos();
    const { selection, doc } = editor.state;
    if (pos === undefined || !(selection instanceof NodeSelection) || selection.from !== pos) return;
    editor.view.dispatch(editor.state.tr.setSelection(TextSelection.near(doc.resolve(pos + current.nodeSize))));
  });
  return {
    dom,
    update: (next: PmNode) => {
      if (!same(next)) return false;
      const changed = next.attrs.databaseId !== current.attrs.databaseId || next.attrs.viewSet !== current.attrs.viewSet;
      current = next;
      if (changed) mount.render(propsOf(next));
      return true;
    },
    // Everything inside is the database's own: its fields, menus, drags and keys.
    stopEvent: (event) => event.target instanceof Node && dom.contains(event.target),
    ignoreMutation: () => true,
    destroy: () => {
      editor.off('update', onUpdate);
      mount.remove();
    },
  };
};
