import { memo, useCallback, useEffect, useRef } from 'react';
import type { MapNode } from '../../model';
import { colourVar } from '../../scene/colours';
import { seedOf } from '../../scene/geometry';

/** The states a card is drawn in. */
export interface CardState {
  readonly central: boolean;
  readonly selected: boolean;
  readonly fresh: boolean;
  readonly editable: boolean;
  readonly hiddenCount: number;
  readonly parentCategory: string | null;
  readonly editing: { seed: string | null } | null;
  /** How an active search marks the card. */
  readonly search: 'current' | 'match' | null;
  /** Drawn faintly: outside the search's matches or the filter. */
  readonly dimmed: boolean;
}

interface Props extends CardState {
  readonly node: MapNode;
  readonly register: (id: string, el: HTMLElement | null) => void;
  readonly onCommit: (id: string, text: string, then: 'child' | 'sibling' | null) => void;
  readonly onCancel: () => void;
  readonly onExpand: (id: string) => void;
}

function TitleEditor({ node, seed, onCommit, onCancel }: { node: MapNode; seed: string | null; onCommit: Props['onCommit']; onCancel: () => void }) {
  const input = useRef<HTMLInputElement>(null);
  const done = useRef(false);
  useEffect(() => {
    const el = input.current;
    if (!el) return;
    el.focus();
    if (seed === null) el.select();
    else el.setSelectionRange(el.value.length, el.value.length);
  }, [seed]);
  const commit = (then: 'child' | 'sibling' | null) => {
    if (done.current) return;
    done.current = true;
    onCommit(node.id, input.current?.value ?? '', then);
  };
  return (
    <input
      ref={input}
      className="nm-title-input"
      aria-label="Idea title"
      defaultValue={seed ?? node.title}
      onInput={(e) => {
        const el = e.currentTarget;
        if (/[\r\n]/.test(el.value)) el.value = el.value.replace(/[\r\n]+/g, '');
      }}
      onKeyDown={(e) => {
        e.stopPropagation();
        if (e.key === 'Enter' && !e.shiftKey) {
          e.preventDefault();
          commit(null);
        } else if (e.key === 'Tab') {
          e.preventDefault();
          commit(e.shiftKey ? 'sibling' : 'child');
        } else if (e.key === 'Escape') {
          e.preventDefault();
          done.current = true;
          onCancel();
        }
      }}
      onBlur={() => commit(null)}
      onPointerDown={(e) => e.stopPropagation()}
      onDoubleClick={(e) => e.stopPropagation()}
    />
  );
}

/** One idea's card: colour dot, icon, title, flags, meta line, description and link port. */
export const IdeaCard = memo(function IdeaCard(props: Props) {
  const { node, central, selected, fresh, editable, hiddenCount, editing, parentCategory, register } = props;
  // A ref callback that changes would unregister and register the card on every redraw.
  const ref = useCallback((el: HTMLDivElement | null) => register(node.id, el), [register, node.id]);
  const showCategory = node.category !== null && node.category.toLowerCase() !== node.title.toLowerCase() && node.category !== parentCategory;
  const classes = ['nm-card', `nm-size-${node.size}`];
  if (central) classes.push('central');
  if (selected) classes.push('selected');
  if (fresh) classes.push('sprout');
  if (editing) classes.push('editing');
  if (props.search) classes.push(`search-${props.search}`);
  if (props.dimmed) classes.push('dim');
  // Each card breathes at its own rhythm, taken from its id so it stays the same on every render.
  const r = seedOf(node.id);
  if (node.source === 'ai' && node.aiUnverified) classes.push('ai');
  return (
    <div
      ref={ref}
      className={classes.join(' ')}
      style={{
        ['--nm-idea' as string]: `var(${central ? '--nm-gold' : colourVar(node)})`,
        ['--nm-breath' as string]: `${(4.2 + (r + 1) * 0.9).toFixed(2)}s`,
        ['--nm-breath-delay' as string]: `${(-(r + 1) * 2.7).toFixed(2)}s`,
        ...(node.width ? { width: node.width } : {}),
      }}
      role="treeitem"
      aria-selected={selected}
      aria-label={node.title || 'Untitled'}
    >
      <div className="nm-card-head">
        <span className="nm-dot" aria-hidden="true" />
        {node.icon && <span className="nm-icon">{node.icon}</span>}
        {editing ? (
          <TitleEditor node={node} seed={editing.seed} onCommit={props.onCommit} onCancel={props.onCancel} />
        ) : (
          <span className={node.title ? 'nm-title' : 'nm-title empty'}>{node.title || 'Untitled'}</span>
        )}
        {node.pageId && (
          <span className="nm-flag" title="Has a notes page" aria-label="Has a notes page">
            ▤
          </span>
        )}
        {node.attachments.length > 0 && (
          <span className="nm-flag" title={`${node.attachments.length} attachment(s)`}>
            📎
          </span>
        )}
        {node.source === 'ai' && node.aiUnverified && (
          <span className="nm-flag nm-ai" title="AI-generated: verify against current guidelines">
            AI
          </span>
        )}
      </div>
      {(showCategory || node.tags.length > 0) && (
        <div className="nm-meta">
          {showCategory && <span className="nm-category">{node.category}</span>}
          {node.tags.slice(0, 3).map((tag) => (
            <span key={tag} className="nm-tag">
              #{tag}
            </span>
          ))}
        </div>
      )}
      {node.size >= 2 && node.description.trim() !== '' && <div className="nm-description">{node.description}</div>}
      {hiddenCount > 0 && (
        <button
          type="button"
          className="nm-hidden-count"
          title={`${hiddenCount} hidden — click to expand`}
          onPointerDown={(e) => e.stopPropagation()}
          onDoubleClick={(e) => e.stopPropagation()}
          onClick={() => props.onExpand(node.id)}
        >
          +{hiddenCount}
        </button>
      )}
      {editable && <span className="nm-port" title="Drag to link, or into space for a new branch" />}
    </div>
  );
});
