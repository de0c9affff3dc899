import { useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import type { Editor } from '@tiptap/core';
import { NodeSelection } from '@tiptap/pm/state';
import { Mapping } from '@tiptap/pm/transform';
import { ChevronRight } from 'lucide-react';
import type { EditorHost, PageSummary } from '../../../core/app';
import type { Block } from '../../../core/blocks';
import { BlockCatalogue } from '../../slash/catalogue';
import { blockAt, type TurnIntoKind } from '../kinds';
import { colorBlock, deleteBlock, duplicateBlock, duplicateRange, focusBlock } from '../blockCommands';
import { turnInto } from '../turnInto';
import { blockMenuItems, colorChoices, type BlockMenuItem } from '../blockMenuItems';
import { floatingPosition, type ScreenBox, useOutsidePress } from '../../../core/ui';
import { BlockIcon } from './icons';
import { modLabel } from './modLabel';
import { PagePicker } from './PagePicker';
import { ColorSwatch } from './ColorSwatch';

/** What the block menu acts on. */
export interface BlockMenuProps {
  readonly editor: Editor;
  readonly host: EditorHost | null;
  /** The block's position. */
  readonly pos: number;
  /** The block range when a block-range selection covers the block. */
  readonly range: { readonly from: number; readonly to: number } | null;
  /** The box the menu opens beside. */
  readonly anchor: ScreenBox;
  readonly onClose: () => void;
}

const TURN_ITEMS = BlockCatalogue.filter((item) => item.turnInto);

function run(editor: Editor, command: (state: Editor['state'], dispatch: Editor['view']['dispatch']) => boolean): boolean {
  return command(editor.state, (tr) => editor.view.dispatch(tr));
}

/** The block menu ("Block actions"): turn into, colour, comment, link, duplicate, move and delete. */
export function BlockMenu({ editor, host, pos, range, anchor, onClose }: BlockMenuProps) {
  const block = blockAt(editor.state.doc, pos);
  const [search, setSearch] = useState('');
  const [active, setActive] = useState(0);
  const [submenu, setSubmenu] = useState<BlockMenuItem['action'] | null>(null);
  const [subActive, setSubActive] = useState(0);
  const [picking, setPicking] = useState(false);
  const panel = useRef<HTMLDivElement | null>(null);
  const field = useRef<HTMLInputElement | null>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const mod = modLabel();
  const items = useMemo(() => (block ? blockMenuItems(block, range !== null, host, search, mod) : []), [block, range, host, search, mod]);
  const colors = useMemo(() => colorChoices(), []);

  useLayoutEffect(() => {
    const el = panel.current;
    if (el) setPlace(floatingPosition(anchor, { width: el.offsetWidth, height: el.offsetHeight }, 'left', 4));
  }, [anchor, items.length]);

  useEffect(() => {
    // The grip that opened the menu keeps focus through its click; the search field takes it after.
    const frame = requestAnimationFrame(() => field.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, []);

  // Opened with Mod-/ while writing, the menu hands the focus back when done, or the next
  // keys (and the browser's own undo) would land outside the editor.
  const [openedFromEditor] = useState(() => editor.view.hasFocus());
  const close = () => {
    onClose();
    if (openedFromEditor || editor.state.selection instanceof NodeSelection) editor.view.focus();
  };

  useOutsidePress(panel, onClose);

  if (!block) return null;
  const span = range ?? { from: pos, to: pos + block.nodeSize };

  const moveTo = async (page: PageSummary) => {
    if (!host) return;
    const blocks: Block[] = [];
    editor.state.doc.slice(span.from, span.to).content.forEach((node) => blocks.push(node.toJSON() as Block));
    // Edits made while the other page is written move the blocks; follow them.
    const mapping = new Mapping();
    const follow = ({ transaction }: { transaction: { mapping: Mapping } }) => mapping.appendMapping(transaction.mapping);
    editor.on('transaction', follow);
    try {
      await host.moveBlocksToPage(page.id, blocks);
      editor.off('transaction', follow);
      editor.view.dispatch(editor.state.tr.delete(mapping.map(span.from, 1), mapping.map(span.to, -1)));
      host.notify(`Moved to ${page.title || 'Untitled'}`);
    } catch (error) {
      editor.off('transaction', follow);
      host.notify(`Couldn't move: ${error instanceof Error ? error.message : String(error)}`);
    }
  };

  const act = (item: BlockMenuItem) => {
    const id = typeof block.attrs.id === 'string' ? block.attrs.id : null;
    switch (item.action) {
      case 'turnInto':
      case 'color':
        setSubmenu(item.action);
        setSubActive(0);
        return;
      case 'moveTo':
        setPicking(true);
        return;
      case 'comment':
        if (host && id) host.comments.onBlock(id);
        break;
      case 'copyLink':
        if (host && id) {
          void navigator.clipboard.writeText(host.blockLink(host.pageId, id)).then(
            () => host.notify('Link copied'),
            () => host.notify("Couldn't access the clipboard"),
          );
        }
        break;
      case 'duplicate':
        run(editor, range ? duplicateRange(range.from, range.to) : duplicateBlock(pos));
        break;
      case 'delete':
        if (range) editor.view.dispatch(editor.state.tr.delete(range.from, range.to));
        else run(editor, deleteBlock(pos));
        break;
    }
    close();
  };

  const chooseTurn = (kind: TurnIntoKind) => {
    run(editor, focusBlock(pos));
    editor.view.focus();
    run(editor, turnInto(kind));
    onClose();
  };

  const chooseColor = (value: string | null) => {
    run(editor, colorBlock(pos, value));
    close();
  };

  const subRows = submenu === 'turnInto' ? TURN_ITEMS.length : submenu === 'color' ? colors.length : 0;

  const onKeyDown = (event: KeyboardEvent) => {
    const cycle = (value: number, length: number, step: number) => (length === 0 ? 0 : (value + step + length) % length);
    if (event.key === 'Escape') {
      event.preventDefault();
      if (submenu) setSubmenu(null);
      else close();
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : -1;
      if (submenu) setSubActive(cycle(subActive, subRows, step));
      else setActive(cycle(active, items.length, step));
    } else if (event.key === 'ArrowRight' && !submenu) {
      const item = items[active];
      if (item?.submenu && item.action !== 'moveTo') {
        event.preventDefault();
        act(item);
      }
    } else if (event.key === 'ArrowLeft' && submenu) {
      event.preventDefault();
      setSubmenu(null);
    } else if (event.key === 'Enter') {
      event.preventDefault();
      if (submenu === 'turnInto') {
        const kind = TURN_ITEMS[subActive]?.turnInto;
        if (kind) chooseTurn(kind);
      } else if (submenu === 'color') {
        const choice = colors[subActive];
        if (choice) chooseColor(choice.value);
      } else {
        const item = items[active];
        if (item) act(item);
      }
    }
  };

  if (picking && host) {
    return <PagePicker host={host} title="Move to" exclude={[host.pageId]} onClose={onClose} onPick={(page) => void moveTo(page)} />;
  }

  return (
    <div
      ref={panel}
      className="editor-menu block-menu"
      role="menu"
      aria-label="Block actions"
      style={place ? { left: place.left, top: place.top } : { visibility: 'hidden' }}
      onKeyDown={onKeyDown}
    >
      <input
        ref={field}
        className="editor-field"
        placeholder="Search actions…"
        aria-label="Search actions"
        value={search}
        onChange={(event) => {
          setSearch(event.target.value);
          setActive(0);
          setSubmenu(null);
        }}
      />
      {items.length === 0 && <div className="editor-menu-empty">No results</div>}
      {items.map((item, index) => (
        <div key={item.action}>
          {index > 0 && items[index - 1]!.section !== item.section && <div className="editor-menu-separator" role="separator" />}
          <button
            type="button"
            role="menuitem"
            aria-haspopup={item.submenu ? 'menu' : undefined}
            aria-expanded={item.submenu && item.action !== 'moveTo' ? submenu === item.action : undefined}
            className={`editor-menu-row${index === active ? ' is-active' : ''}${item.danger ? ' is-danger' : ''}`}
            onMouseEnter={() => setActive(index)}
            onClick={() => act(item)}
          >
            <span className="editor-menu-text">{item.label}</span>
            {item.hint && <kbd className="editor-menu-hint">{item.hint}</kbd>}
            {item.submenu && item.action !== 'moveTo' && <ChevronRight size={14} aria-hidden="true" />}
          </button>
          {submenu === item.action && item.action === 'turnInto' && (
            <div className="editor-submenu" role="menu" aria-label="Turn into">
              {TURN_ITEMS.map((turn, subIndex) => (
                <button
                  key={turn.id}
                  type="button"
                  role="menuitem"
                  className={`editor-menu-row${subIndex === subActive ? ' is-active' : ''}`}
                  onMouseEnter={() => setSubActive(subIndex)}
                  onClick={() => turn.turnInto && chooseTurn(turn.turnInto)}
                >
                  <span className="editor-menu-icon">
                    <BlockIcon name={turn.icon} size={16} />
                  </span>
                  <span className="editor-menu-text">{turn.label}</span>
                </button>
              ))}
            </div>
          )}
          {submenu === item.action && item.action === 'color' && (
            <div className="editor-submenu" role="menu" aria-label="Color">
              {colors.map((choice, subIndex) => (
                <div key={choice.label}>
                  {(subIndex === 0 || subIndex === 10) && <div className="editor-menu-title">{subIndex === 0 ? 'Text color' : 'Background color'}</div>}
                  <button
                    type="button"
                    role="menuitem"
                    className={`editor-menu-row${subIndex === subActive ? ' is-active' : ''}`}
                    onMouseEnter={() => setSubActive(subIndex)}
                    onClick={() => chooseColor(choice.value)}
                  >
                    <ColorSwatch kind={choice.kind} name={choice.name} />
                    <span className="editor-menu-text">{choice.label}</span>
                  </button>
                </div>
              ))}
            </div>
          )}
        </div>
      ))}
    </div>
  );
}
