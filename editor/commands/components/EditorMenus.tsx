import { useEffect, useState } from 'react';
import type { Editor } from '@tiptap/core';
import type { EditorHost } from '../../../core/app';
import { editorContext } from '../../editorContext';
import { insertBlocks } from '../insertBlocks';
import { BlockRangeSelection } from '../BlockRangeSelection';
import type { ScreenBox } from '../../../core/ui';
import { BlockHandle } from './BlockHandle';
import { BlockMenu } from './BlockMenu';
import { EquationEditor, type MathTarget } from './EquationEditor';
import { DateEditor } from '../../links/components/DateEditor';
import { FormattingToolbar } from './FormattingToolbar';
import { PagePicker } from './PagePicker';
import { TableToolbar } from './TableToolbar';
import { useEditorUpdates } from './useEditorUpdates';
import './menus.css';

/** The box the block menu opens beside: 20 px wide, at most 24 px tall, 24 px left of the block. */
function menuAnchor(editor: Editor, pos: number): ScreenBox | null {
  const dom = editor.view.nodeDOM(pos);
  if (!(dom instanceof HTMLElement)) return null;
  const box = dom.getBoundingClientRect();
  return { left: box.left - 44, right: box.left - 24, top: box.top, bottom: box.top + Math.min(24, box.height) };
}

/** Everything an editable editor shows around its text: block handle and menu, toolbars, equation editor, page picker. */
export function EditorMenus({ editor, host }: { readonly editor: Editor; readonly host: EditorHost | null }) {
  const [menuPos, setMenuPos] = useState<number | null>(null);
  const [math, setMath] = useState<MathTarget | null>(null);
  const [linking, setLinking] = useState(false);
  const [datePos, setDatePos] = useState<number | null>(null);
  // The toolbars and the handle follow the editor themselves; an open menu or panel follows it through this.
  useEditorUpdates(editor, () => menuPos !== null || math !== null || linking || datePos !== null);

  useEffect(
    () =>
      editorContext(editor).events.subscribe((event) => {
        if (event.type === 'openBlockMenu') setMenuPos(event.pos);
        else if (event.type === 'editMath') setMath({ pos: event.pos, inline: event.inline });
        else if (event.type === 'pageSearch') setLinking(true);
        else if (event.type === 'editDate') setDatePos(event.pos);
      }),
    [editor],
  );

  if (!editor.isEditable) return null;
  const anchor = menuPos === null ? null : menuAnchor(editor, menuPos);
  const { selection } = editor.state;
  const range = menuPos !== null && selection instanceof BlockRangeSelection && selection.covers(menuPos) ? { from: selection.from, to: selection.to } : null;

  return (
    <>
      <BlockHandle editor={editor} onMenu={setMenuPos} />
      {menuPos !== null && anchor && (
        <BlockMenu key={menuPos} editor={editor} host={host} pos={menuPos} range={range} anchor={anchor} onClose={() => setMenuPos(null)} />
      )}
      <FormattingToolbar editor={editor} host={host} />
      <TableToolbar editor={editor} />
      {math && <EquationEditor key={math.pos} editor={editor} target={math} onClose={() => setMath(null)} />}
      {datePos !== null && (
        <DateEditor key={datePos} editor={editor} pos={datePos} locale={host?.locale()} onClose={() => setDatePos(null)} />
      )}
      {linking && host && (
        <PagePicker
          host={host}
          title="Link to page"
          exclude={[host.pageId]}
          onClose={() => {
            setLinking(false);
            editor.commands.focus();
          }}
          onPick={(page) => insertBlocks([{ type: 'pageBlock', attrs: { pageId: page.id, kind: 'link' } }])(editor.state, (tr) => editor.view.dispatch(tr))}
        />
      )}
    </>
  );
}
