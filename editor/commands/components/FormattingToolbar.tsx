import { useEffect, useLayoutEffect, useRef, useState, type MouseEvent } from 'react';
import type { Editor } from '@tiptap/core';
import { NodeSelection } from '@tiptap/pm/state';
import { AtSign, Bold, Code, Italic, Link, MessageSquare, Palette, Radical, Strikethrough, Underline, type LucideIcon } from 'lucide-react';
import type { EditorHost } from '../../../core/app';
import { BlockCatalogue } from '../../slash/catalogue';
import { applyColor } from '../../input/lastColor';
import { editorContext } from '../../editorContext';
import { BlockRangeSelection } from '../BlockRangeSelection';
import { kindAt } from '../kinds';
import { turnInto } from '../turnInto';
import { colorChoices, offersComments } from '../blockMenuItems';
import { floatingPosition } from '../../../core/ui';
import { ColorSwatch } from './ColorSwatch';
import { holdsCode } from '../../schema/holdsCode';
import { modLabel } from './modLabel';
import { useEditorUpdates } from './useEditorUpdates';
import { encodeRange } from '../../comments/anchors';

const TURN_ITEMS = BlockCatalogue.filter((item) => item.turnInto);

/** Whether the toolbar belongs over the editor's selection. */
function wantsToolbar(editor: Editor): boolean {
  const { selection } = editor.state;
  if (!editor.isEditable || selection.empty || selection instanceof NodeSelection || selection instanceof BlockRangeSelection) return false;
  if (holdsCode(selection.$from.parent) || holdsCode(selection.$to.parent)) return false;
  return editor.state.doc.textBetween(selection.from, selection.to, ' ').trim() !== '';
}

/** "https://" in front of a link typed without a scheme. */
export function withScheme(text: string): string {
  return /^[a-z][a-z0-9+.-]*:/i.test(text) ? text : `https://${text}`;
}

const MARKS: readonly { name: string; label: string; keys: string; icon: LucideIcon; toggle: (editor: Editor) => void }[] = [
  { name: 'bold', label: 'Bold', keys: 'B', icon: Bold, toggle: (e) => e.chain().focus().toggleBold().run() },
  { name: 'italic', label: 'Italic', keys: 'I', icon: Italic, toggle: (e) => e.chain().focus().toggleItalic().run() },
  { name: 'underline', label: 'Underline', keys: 'U', icon: Underline, toggle: (e) => e.chain().focus().toggleUnderline().run() },
  { name: 'strike', label: 'Strikethrough', keys: 'Shift+S', icon: Strikethrough, toggle: (e) => e.chain().focus().toggleStrike().run() },
  { name: 'code', label: 'Inline code', keys: 'E', icon: Code, toggle: (e) => e.chain().focus().toggleCode().run() },
];

/** The formatting toolbar over a text selection: kind, link, marks, equation, colour, mention and comment. */
export function FormattingToolbar({ editor, host }: { readonly editor: Editor; readonly host: EditorHost | null }) {
  const [inside, setInside] = useState(false);
  useEditorUpdates(editor, (current) => wantsToolbar(current) && (current.isFocused || inside));
  const panel = useRef<HTMLDivElement | null>(null);
  // A panel stays open only for the selection it was opened on.
  const [opened, setOpened] = useState<{ which: 'turn' | 'link' | 'color'; from: number; to: number } | null>(null);
  const [href, setHref] = useState('');
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const mod = modLabel();
  const shown = wantsToolbar(editor) && (editor.isFocused || inside);
  const { from, to } = editor.state.selection;
  const open = shown && opened?.from === from && opened.to === to ? opened.which : null;
  const setOpen = (which: 'turn' | 'link' | 'color' | null) => setOpened(which ? { which, from, to } : null);

  useEffect(
    () =>
      editorContext(editor).events.subscribe((event) => {
        if (event.type !== 'link' || !wantsToolbar(editor)) return;
        const { from: start, to: end } = editor.state.selection;
        setHref(String(editor.getAttributes('link').href ?? ''));
        setOpened({ which: 'link', from: start, to: end });
      }),
    [editor],
  );

  useLayoutEffect(() => {
    const el = panel.current;
    if (!shown || !el) return;
    const start = editor.view.coordsAtPos(from);
    setPlace(floatingPosition(start, { width: el.offsetWidth, height: el.offsetHeight }, 'above', 8));
  }, [shown, editor, from, to, open]);

  if (!shown) return null;
  const kind = kindAt(editor.state.selection.$from);
  const kindLabel = TURN_ITEMS.find((item) => item.turnInto === kind)?.label ?? 'Text';
  const keep = (event: MouseEvent) => event.preventDefault();
  const toggle = (which: 'turn' | 'link' | 'color') => {
    if (which === 'link') setHref(String(editor.getAttributes('link').href ?? ''));
    setOpen(open === which ? null : which);
  };

  const submitLink = () => {
    const text = href.trim();
    const chain = editor.chain().focus().extendMarkRange('link');
    if (text === '') chain.unsetLink().run();
    else chain.setLink({ href: withScheme(text) }).run();
    setOpen(null);
    // Straight away, before the field that has focus goes.
    editor.view.focus();
  };

  return (
    <div
      ref={panel}
      className="editor-toolbar formatting-toolbar"
      role="toolbar"
      aria-label="Formatting"
      style={place ? { left: place.left, top: place.top } : { visibility: 'hidden' }}
      onFocus={() => setInside(true)}
      onBlur={(event) => {
        if (!(event.relatedTarget instanceof Node) || !event.currentTarget.contains(event.relatedTarget)) setInside(false);
      }}
    >
      <div className="editor-toolbar-row">
        <button type="button" className="editor-tool is-wide" aria-haspopup="menu" aria-expanded={open === 'turn'} onMouseDown={keep} onClick={() => toggle('turn')}>
          {kindLabel}
        </button>
        <button type="button" className="editor-tool" aria-label="Link" title={`Link (${mod}K)`} aria-pressed={editor.isActive('link')} onMouseDown={keep} onClick={() => toggle('link')}>
          <Link size={16} aria-hidden="true" />
        </button>
        {MARKS.map((mark) => {
          const Icon = mark.icon;
          return (
            <button
              key={mark.name}
              type="button"
              className="editor-tool"
              aria-label={mark.label}
              title={`${mark.label} (${mod}${mark.keys})`}
              aria-pressed={editor.isActive(mark.name)}
              onMouseDown={keep}
              onClick={() => mark.toggle(editor)}
            >
              <Icon size={16} aria-hidden="true" />
            </button>
          );
        })}
        <button
          type="button"
          className="editor-tool"
          aria-label="Inline equation"
          title="Inline equation"
          onMouseDown={keep}
          onClick={() => {
            const latex = editor.state.doc.textBetween(from, to, ' ');
            editor.chain().focus().insertContentAt({ from, to }, { type: 'inlineMath', attrs: { latex } }).run();
          }}
        >
          <Radical size={16} aria-hidden="true" />
        </button>
        <button
          type="button"
          className="editor-tool"
          aria-label="Color"
          title={`Color (last used: ${mod}Shift+H)`}
          aria-haspopup="menu"
          aria-expanded={open === 'color'}
          onMouseDown={keep}
          onClick={() => toggle('color')}
        >
          <Palette size={16} aria-hidden="true" />
        </button>
        <button
          type="button"
          className="editor-tool"
          aria-label="Mention"
          title="Mention"
          onMouseDown={keep}
          onClick={() => editor.chain().focus().insertContentAt({ from, to }, `@${editor.state.doc.textBetween(from, to, ' ')}`).run()}
        >
          <AtSign size={16} aria-hidden="true" />
        </button>
        {host && offersComments(host) && (
          <button
            type="button"
            className="editor-tool"
            aria-label="Comment"
            title="Comment"
            onMouseDown={keep}
            onClick={() => {
              const range = encodeRange(editor.state, from, to);
              if (range) host.comments.onSelection(range, editor.state.doc.textBetween(from, to, ' '));
            }}
          >
            <MessageSquare size={16} aria-hidden="true" />
          </button>
        )}
      </div>
      {open === 'turn' && (
        <div className="editor-toolbar-panel" role="menu" aria-label="Turn into">
          {TURN_ITEMS.map((item) => (
            <button
              key={item.id}
              type="button"
              role="menuitem"
              className={`editor-menu-row${item.turnInto === kind ? ' is-current' : ''}`}
              onMouseDown={keep}
              onClick={() => {
                if (item.turnInto) turnInto(item.turnInto)(editor.state, (tr) => editor.view.dispatch(tr));
                editor.commands.focus();
                setOpen(null);
              }}
            >
              {item.label}
            </button>
          ))}
        </div>
      )}
      {open === 'link' && (
        <form
          className="editor-toolbar-panel link-field"
          onSubmit={(event) => {
            event.preventDefault();
            submitLink();
          }}
        >
          <input
            className="editor-field"
            autoFocus
            placeholder="Paste link…"
            aria-label="Link address"
            value={href}
            onChange={(event) => setHref(event.target.value)}
            onKeyDown={(event) => {
              if (event.key !== 'Escape') return;
              event.preventDefault();
              setOpen(null);
              editor.view.focus();
            }}
          />
          <button type="submit" className="editor-button">
            {href.trim() === '' ? 'Remove' : 'Apply'}
          </button>
        </form>
      )}
      {open === 'color' && (
        <div className="editor-toolbar-panel color-panel" role="menu" aria-label="Color">
          {colorChoices().map((choice, index) => (
            <div key={choice.label}>
              {(index === 0 || index === 10) && <div className="editor-menu-title">{index === 0 ? 'Text color' : 'Background color'}</div>}
              <button
                type="button"
                role="menuitem"
                className="editor-menu-row"
                onMouseDown={keep}
                onClick={() => {
                  applyColor(editor, { kind: choice.kind, color: choice.name });
                  setOpen(null);
                }}
              >
                <ColorSwatch kind={choice.kind} name={choice.name} />
                {choice.label}
              </button>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
