import { useRef, useState, type ReactNode } from 'react';
import { LAYOUT_LABELS, LAYOUTS, type LayoutName } from '../../model';
import { useDismiss } from '../../../core/ui';

const isMac = typeof navigator !== 'undefined' && /Mac|iPhone|iPad/.test(navigator.platform);

/** What the toolbar shows and does. */
export interface ToolbarProps {
  readonly title: string;
  readonly onTitle: (title: string) => void;
  readonly onTitleDone: () => void;
  readonly editable: boolean;
  readonly layout: string;
  readonly onLayout: (name: LayoutName) => void;
  readonly canLink: boolean;
  readonly onAddIdea: () => void;
  readonly onLink: () => void;
  readonly canUndo: boolean;
  readonly canRedo: boolean;
  readonly onUndo: () => void;
  readonly onRedo: () => void;
  readonly zoom: number;
  readonly onZoom: (factor: number) => void;
  readonly onFit: () => void;
  readonly animation: { readonly on: boolean; readonly reduced: boolean; readonly toggle: () => void };
  readonly exports: readonly { readonly label: string; readonly run: () => void }[];
  readonly status: 'saved' | 'saving' | 'error';
  /** The canvas or the outline. */
  readonly mode: 'canvas' | 'outline';
  readonly onMode: (mode: 'canvas' | 'outline') => void;
  /** Opens the search bar. */
  readonly onSearch: () => void;
  /** How many filter choices are made, and the filter menu's body. */
  readonly filter: { readonly chosen: number; readonly menu: (close: () => void) => ReactNode };
  /** Opens the shortcuts dialog. */
  readonly onShortcuts: () => void;
  /** Whether the side panel shows, and the button that hides it or shows the map settings. */
  readonly panel: { readonly shown: boolean; readonly toggle: () => void };
}

const STATUS = {
  saved: ['Saved', 'All changes saved on this device'],
  saving: ['Saving…', 'Saving…'],
  error: ['Not saved — retrying', 'Couldn’t save yet — retrying. Your changes are kept.'],
} as const;

function MenuPanel({ onClose, children }: { onClose: () => void; children: ReactNode }) {
  const ref = useRef<HTMLDivElement>(null);
  useDismiss(ref, onClose);
  return (
    <div className="nm-menu" role="menu" ref={ref}>
      {children}
    </div>
  );
}

function Menu({ label, title, badge, children }: { label: string; title?: string; badge?: number; children: (close: () => void) => ReactNode }) {
  const [open, setOpen] = useState(false);
  const close = () => setOpen(false);
  return (
    <div className="nm-menu-wrap">
      <button type="button" className="nm-tool" title={title} aria-expanded={open} aria-haspopup="menu" onClick={() => setOpen(!open)}>
        {label}
        {badge ? <span className="nm-badge">{badge}</span> : null}
      </button>
      {open && <MenuPanel onClose={close}>{children(close)}</MenuPanel>}
    </div>
  );
}

/** The map's top bar: title, editing tools, layout, undo, zoom, export and save status. */
export function MapToolbar(p: ToolbarProps) {
  const mod = isMac ? '⌘' : 'Ctrl+';
  const shiftMod = isMac ? '⇧⌘' : 'Ctrl+Shift+';
  const [status, statusTip] = STATUS[p.status];
  return (
    <div className="nm-toolbar" role="toolbar" aria-label="Map tools">
      <input
        className="nm-map-title"
        aria-label="Map title"
        placeholder="Untitled map"
        value={p.title}
        readOnly={!p.editable}
        onChange={(e) => p.onTitle(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter') p.onTitleDone();
        }}
      />
      {p.editable && p.mode === 'canvas' && (
        <>
          <button type="button" className="nm-tool" title="Add idea (Tab adds a child of the selection)" onClick={p.onAddIdea}>
            Add idea
          </button>
          <button
            type="button"
            className="nm-tool"
            disabled={!p.canLink}
            title={p.canLink ? 'Link the selected idea: then click another idea' : 'Select an idea, then link it to another'}
            onClick={p.onLink}
          >
            Link
          </button>
        </>
      )}
      {p.editable && (
        <>
          <Menu label={(LAYOUT_LABELS[p.layout as LayoutName] ?? LAYOUT_LABELS['tree-down']).split(' ·')[0]!} title="Layout">
            {(close) => (
              <>
                {LAYOUTS.map((name) => (
                  <button
                    key={name}
                    type="button"
                    role="menuitemradio"
                    aria-checked={p.layout === name}
                    onClick={() => {
                      p.onLayout(name);
                      close();
                    }}
                  >
                    {LAYOUT_LABELS[name]}
                    {name === 'free' && <span className="muted"> your arrangement</span>}
                  </button>
                ))}
                <p className="nm-menu-note">Switching layouts never changes your free-form arrangement.</p>
              </>
            )}
          </Menu>
          <button type="button" className="nm-tool" disabled={!p.canUndo} title={`Undo (${mod}Z)`} aria-label="Undo" onClick={p.onUndo}>
            ↶
          </button>
          <button type="button" className="nm-tool" disabled={!p.canRedo} title={`Redo (${shiftMod}Z)`} aria-label="Redo" onClick={p.onRedo}>
            ↷
          </button>
        </>
      )}
      {p.mode === 'canvas' && (
        <>
          <button type="button" className="nm-tool" title="Zoom out (−)" aria-label="Zoom out" onClick={() => p.onZoom(0.8)}>
            −
          </button>
          <span className="nm-zoom" aria-live="polite">
            {Math.round(p.zoom * 100)}%
          </span>
          <button type="button" className="nm-tool" title="Zoom in (+)" aria-label="Zoom in" onClick={() => p.onZoom(1.25)}>
            +
          </button>
          <button type="button" className="nm-tool" title="Fit the whole map (⇧1)" aria-label="Fit the whole map" onClick={p.onFit}>
            ⤢
          </button>
          <button type="button" className="nm-tool" title={`Search (${mod}F)`} aria-label="Search" onClick={p.onSearch}>
            ⌕
          </button>
          <Menu label="Filter" title="Filter by category or tag" badge={p.filter.chosen}>
            {p.filter.menu}
          </Menu>
          <button
            type="button"
            className="nm-tool"
            disabled={p.animation.reduced}
            title={p.animation.reduced ? 'Animation is off because your system asks for reduced motion' : p.animation.on ? 'Pause the living animation' : 'Play the living animation'}
            aria-label={p.animation.on ? 'Pause the living animation' : 'Play the living animation'}
            onClick={p.animation.toggle}
          >
            {p.animation.on && !p.animation.reduced ? '❚❚' : '▶'}
          </button>
        </>
      )}
      <Menu label="Export" title="Export or import">
        {(close) =>
          p.exports.map((item) => (
            <button
              key={item.label}
              type="button"
              role="menuitem"
              onClick={() => {
                close();
                item.run();
              }}
            >
              {item.label}
            </button>
          ))
        }
      </Menu>
      <button type="button" className="nm-tool" title="Keyboard shortcuts (?)" aria-label="Keyboard shortcuts" onClick={p.onShortcuts}>
        ?
      </button>
      <span className={`nm-status ${p.status}`} title={statusTip}>
        {status}
      </span>
      <div className="nm-switch" role="radiogroup" aria-label="View">
        {(['canvas', 'outline'] as const).map((mode) => (
          <button key={mode} type="button" role="radio" aria-checked={p.mode === mode} className="nm-tool" onClick={() => p.onMode(mode)}>
            {mode === 'canvas' ? 'Canvas' : 'Outline'}
          </button>
        ))}
      </div>
      <button
        type="button"
        className="nm-tool"
        aria-pressed={p.panel.shown}
        aria-label={p.panel.shown ? 'Hide panel' : 'Show map settings'}
        title={p.panel.shown ? 'Hide panel' : 'Show map settings'}
        onClick={p.panel.toggle}
      >
        ▐
      </button>
    </div>
  );
}
