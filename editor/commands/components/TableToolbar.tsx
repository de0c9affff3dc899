import { useLayoutEffect, useRef, useState } from 'react';
import type { Editor } from '@tiptap/core';
import { floatingPosition } from '../../../core/ui';
import { useEditorUpdates } from './useEditorUpdates';

/** The position of the table around an empty selection, or null. */
function tableAround(editor: Editor): number | null {
  const { selection } = editor.state;
  if (!selection.empty || !editor.isEditable) return null;
  const { $from } = selection;
  for (let depth = $from.depth; depth > 0; depth -= 1) if ($from.node(depth).type.name === 'table') return $from.before(depth);
  return null;
}

const ACTIONS: readonly { label: string; run: (editor: Editor) => boolean }[] = [
  { label: 'Add row below', run: (e) => e.chain().focus().addRowAfter().run() },
  { label: 'Add column right', run: (e) => e.chain().focus().addColumnAfter().run() },
  { label: 'Delete row', run: (e) => e.chain().focus().deleteRow().run() },
  { label: 'Delete column', run: (e) => e.chain().focus().deleteColumn().run() },
  { label: 'Toggle header row', run: (e) => e.chain().focus().toggleHeaderRow().run() },
  { label: 'Delete table', run: (e) => e.chain().focus().deleteTable().run() },
];

/** The table toolbar above a table holding the cursor. */
export function TableToolbar({ editor }: { readonly editor: Editor }) {
  useEditorUpdates(editor, (current) => tableAround(current) !== null);
  const panel = useRef<HTMLDivElement | null>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const pos = tableAround(editor);
  useLayoutEffect(() => {
    const dom = pos === null ? null : editor.view.nodeDOM(pos);
    const el = panel.current;
    if (!(dom instanceof HTMLElement) || !el) return;
    setPlace(floatingPosition(dom.getBoundingClientRect(), { width: el.offsetWidth, height: el.offsetHeight }, 'above', 6));
  }, [editor, pos, editor.state.doc]);
  if (pos === null) return null;
  return (
    <div ref={panel} className="editor-toolbar table-toolbar" role="toolbar" aria-label="Table" style={place ?? { visibility: 'hidden' }}>
      {ACTIONS.map((action) => (
        <button key={action.label} type="button" className="editor-tool is-wide" onMouseDown={(event) => event.preventDefault()} onClick={() => action.run(editor)}>
          {action.label}
        </button>
      ))}
    </div>
  );
}
