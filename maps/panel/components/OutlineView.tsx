import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { useStore } from '../../../core/state';
import type { MapNode, MapSnapshot } from '../../model';
import type { MapActions } from '../../view/MapActions';
import { outlineCommand, runOutlineCommand } from '../outlineKeys';
import '../../../assets/map-outline.css';

const isMac = typeof navigator !== 'undefined' && /Mac|iPhone|iPad/.test(navigator.platform);

interface Row {
  readonly node: MapNode;
  readonly depth: number;
  readonly hasChildren: boolean;
  readonly hidden: number;
}

function rowsOf(snapshot: MapSnapshot): Row[] {
  const rows: Row[] = [];
  const count = (id: string): number => (snapshot.children.get(id) ?? []).reduce((sum, child) => sum + 1 + count(child.id), 0);
  const walk = (nodes: readonly MapNode[], depth: number): void => {
    for (const node of nodes) {
      const children = snapshot.children.get(node.id) ?? [];
      rows.push({ node, depth, hasChildren: children.length > 0, hidden: node.collapsed ? count(node.id) : 0 });
      if (!node.collapsed) walk(children, depth + 1);
    }
  };
  walk(snapshot.children.get(null) ?? [], 0);
  return rows;
}

/** The other ends of an idea's links (outgoing, or incoming undirected), with labels. */
function linkedTo(snapshot: MapSnapshot, id: string): string[] {
  const out: string[] = [];
  for (const edge of snapshot.edges.values()) {
    const other = edge.sourceId === id ? edge.targetId : edge.targetId === id && !edge.directed ? edge.sourceId : null;
    if (other === null) continue;
    const title = snapshot.nodes.get(other)?.title || 'Untitled';
    out.push(edge.label ? `${title} (${edge.label})` : title);
  }
  return out;
}

/** The map as an indented list of ideas, driven from the keyboard. */
export function OutlineView({ actions, title, editable }: { actions: MapActions; title: string; editable: boolean }) {
  const { store } = actions;
  useStore(store);
  const snapshot = store.snapshot();
  const rows = rowsOf(snapshot);
  const fields = useRef(new Map<string, HTMLInputElement>());
  // A created idea's field exists only after the next render, so the focus waits for it.
  const focusNext = useRef<string | null>(null);
  useEffect(() => {
    const field = focusNext.current === null ? undefined : fields.current.get(focusNext.current);
    if (field) {
      field.focus();
      focusNext.current = null;
    }
  });

  const onKey = (event: KeyboardEvent<HTMLInputElement>, id: string) => {
    const command = outlineCommand(
      { key: event.key, altKey: event.altKey, shiftKey: event.shiftKey, mod: isMac ? event.metaKey : event.ctrlKey },
      { readOnly: !editable, empty: event.currentTarget.value === '' },
    );
    if (command === null) return;
    event.preventDefault();
    const next = runOutlineCommand(command, id, {
      store,
      visible: rows.map((row) => row.node.id),
      openNotes: (ideaId) => actions.services.openNotes(ideaId),
      toggleCollapse: (ideaId) => actions.toggleCollapse(ideaId),
    });
    if (next !== null) {
      focusNext.current = next;
      fields.current.get(next)?.focus();
    }
  };

  return (
    <div className="nm-outline">
      <h1 className="nm-outline-title">{title || 'Untitled map'}</h1>
      <p className="nm-outline-help">
        Outline view — the same map as the canvas. <kbd>Enter</kbd> new idea · <kbd>Tab</kbd> / <kbd>⇧Tab</kbd> indent · <kbd>Alt ↑↓</kbd> reorder ·{' '}
        <kbd>⌘/Ctrl Enter</kbd> open notes
      </p>
      <ul className="nm-outline-list">
        {rows.map(({ node, depth, hasChildren, hidden }) => {
          const links = linkedTo(snapshot, node.id);
          const firstLine = node.description.split('\n')[0]!.trim();
          return (
            <li key={node.id} className="nm-outline-row" style={{ paddingLeft: depth * 22 }}>
              <div className="nm-outline-line">
                {hasChildren ? (
                  <button
                    type="button"
                    className="nm-outline-toggle"
                    aria-label={node.collapsed ? 'Expand' : 'Collapse'}
                    aria-expanded={!node.collapsed}
                    tabIndex={-1}
                    onClick={() => actions.toggleCollapse(node.id)}
                  >
                    {node.collapsed ? '▸' : '▾'}
                  </button>
                ) : (
                  <span className="nm-outline-toggle" />
                )}
                <OutlineTitle
                  node={node}
                  editable={editable}
                  register={(el) => (el ? fields.current.set(node.id, el) : fields.current.delete(node.id))}
                  onKeyDown={(event) => onKey(event, node.id)}
                  onFocus={() => actions.select([node.id])}
                  onTitle={(text) => actions.rename(node.id, text, true)}
                />
                <button type="button" className="nm-tool" tabIndex={-1} onClick={() => actions.services.openNotes(node.id)}>
                  Open notes page
                </button>
              </div>
              {(firstLine || node.tags.length > 0 || hidden > 0 || links.length > 0) && (
                <div className="nm-outline-extra">
                  {firstLine && <span>{firstLine}</span>}
                  {node.tags.map((tag) => (
                    <span key={tag} className="nm-outline-tag">
                      #{tag}
                    </span>
                  ))}
                  {hidden > 0 && <span>{hidden} hidden</span>}
                  {links.length > 0 && <span>Linked to: {links.join(', ')}</span>}
                </div>
              )}
            </li>
          );
        })}
      </ul>
    </div>
  );
}

/** An idea's title field; it keeps its own text while focused, every change stored as a rename. */
function OutlineTitle({ node, editable, register, onKeyDown, onFocus, onTitle }: {
  node: MapNode;
  editable: boolean;
  register: (el: HTMLInputElement | null) => void;
  onKeyDown: (event: KeyboardEvent<HTMLInputElement>) => void;
  onFocus: () => void;
  onTitle: (text: string) => void;
}) {
  const [draft, setDraft] = useState<string | null>(null);
  return (
    <input
      ref={register}
      type="text"
      className="nm-outline-field"
      aria-label="Idea title"
      placeholder="Untitled"
      readOnly={!editable}
      value={draft ?? node.title}
      onFocus={() => {
        setDraft(node.title);
        onFocus();
      }}
      onBlur={() => setDraft(null)}
      onKeyDown={onKeyDown}
      onChange={(e) => {
        setDraft(e.target.value);
        if (editable) onTitle(e.target.value);
      }}
    />
  );
}
