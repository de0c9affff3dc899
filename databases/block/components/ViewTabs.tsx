import { useRef, useState } from 'react';
import { ChevronDown, Plus } from 'lucide-react';
import { Menu, MenuItem } from '../../../core/ui';
import { BUILT_LAYOUTS, LAYOUT_ICONS, useDatabaseServices } from '../../frame';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import { LAYOUT_LABELS } from '../../store';

/** The view tabs of a view set, with the view actions menu and "Add a view". */
export function ViewTabs({
  database,
  views,
  active,
  editable,
  onChoose,
  onEditView,
}: {
  database: DatabaseRecord;
  views: readonly ViewRecord[];
  active: ViewRecord;
  editable: boolean;
  onChoose: (viewId: string) => void;
  onEditView: () => void;
}) {
  const { dbs, toasts, pageLink } = useDatabaseServices();
  const [menuOf, setMenuOf] = useState<string | null>(null);
  const [renaming, setRenaming] = useState<string | null>(null);
  const [adding, setAdding] = useState(false);

  const copyLink = async () => {
    try {
      await navigator.clipboard.writeText(pageLink(database.hostPageId));
      toasts.show('Link copied');
    } catch {
      toasts.show("Couldn't access the clipboard");
    }
  };

  return (
    <div className="db-tabs" role="tablist" aria-label="Views">
      {views.map((view) => {
        const Icon = LAYOUT_ICONS[view.type];
        const isActive = view.id === active.id;
        if (renaming === view.id) {
          return (
            <RenameField
              key={view.id}
              name={view.name}
              onDone={(name) => {
                setRenaming(null);
                if (name !== null && name.trim() && name.trim() !== view.name) dbs.updateView(database.id, view.id, { name: name.trim() });
              }}
            />
          );
        }
        return (
          <span key={view.id} className="db-tab-anchor">
            <button
              type="button"
              role="tab"
              aria-selected={isActive}
              className={isActive ? 'db-tab is-active' : 'db-tab'}
              onClick={() => (isActive ? setMenuOf(view.id) : onChoose(view.id))}
              onContextMenu={(event) => {
                event.preventDefault();
                setMenuOf(view.id);
              }}
            >
              <Icon size={14} aria-hidden />
              <span>{view.name}</span>
              {isActive && <ChevronDown size={12} aria-hidden />}
            </button>
            {menuOf === view.id && (
              <Menu label={`${view.name} view actions`} onClose={() => setMenuOf(null)}>
                {editable && (
                  <MenuItem
                    onClick={() => {
                      setMenuOf(null);
                      setRenaming(view.id);
                    }}
                  >
                    Rename
                  </MenuItem>
                )}
                <MenuItem
                  onClick={() => {
                    setMenuOf(null);
                    onChoose(view.id);
                    onEditView();
                  }}
                >
                  Edit view
                </MenuItem>
                <MenuItem
                  onClick={() => {
                    setMenuOf(null);
                    void copyLink();
                  }}
                >
                  Copy link to view
                </MenuItem>
                {editable && (
                  <MenuItem
                    onClick={() => {
                      setMenuOf(null);
                      const copy = dbs.duplicateView(database.id, view.id);
                      if (copy) onChoose(copy.id);
                    }}
                  >
                    Duplicate view
                  </MenuItem>
                )}
                {editable && (
                  <MenuItem
                    danger
                    disabled={views.length <= 1}
                    onClick={() => {
                      setMenuOf(null);
                      dbs.deleteView(database.id, view.id);
                    }}
                  >
                    Delete view
                  </MenuItem>
                )}
              </Menu>
            )}
          </span>
        );
      })}
      {editable && (
        <span className="db-tab-anchor">
          <button type="button" className="icon-button db-add-view" aria-label="Add a view" title="Add a view" onClick={() => setAdding(true)}>
            <Plus size={14} aria-hidden />
          </button>
          {adding && (
            <Menu label="Add a view" onClose={() => setAdding(false)}>
              <div className="menu-heading">New view</div>
              {BUILT_LAYOUTS.map((layout) => {
                const Icon = LAYOUT_ICONS[layout];
                return (
                  <MenuItem
                    key={layout}
                    onClick={() => {
                      setAdding(false);
                      const view = dbs.addView(database.id, active.set, layout, { afterId: views.at(-1)?.id ?? null });
                      onChoose(view.id);
                    }}
                  >
                    <Icon size={14} aria-hidden /> {LAYOUT_LABELS[layout]}
                  </MenuItem>
                );
              })}
            </Menu>
          )}
        </span>
      )}
    </div>
  );
}

/** The field a tab turns into while its view is renamed; null means cancelled. */
function RenameField({ name, onDone }: { name: string; onDone: (name: string | null) => void }) {
  const [text, setText] = useState(name);
  // Escape ends the edit before the field goes; its blur must not store the text after all.
  const ended = useRef(false);
  const end = (value: string | null) => {
    if (ended.current) return;
    ended.current = true;
    onDone(value);
  };
  return (
    <input
      className="db-tab-rename"
      aria-label="View name"
      value={text}
      autoFocus
      onFocus={(event) => event.currentTarget.select()}
      onChange={(event) => setText(event.target.value)}
      onBlur={() => end(text)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          event.currentTarget.blur();
        } else if (event.key === 'Escape') {
          event.preventDefault();
          event.stopPropagation();
          end(null);
        }
      }}
    />
  );
}
