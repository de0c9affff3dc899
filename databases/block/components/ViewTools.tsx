import { useState } from 'react';
import { ArrowUpDown, ChevronDown, ListFilter, Search, SlidersHorizontal, X } from 'lucide-react';
import { Menu, MenuItem, Popover } from '../../../core/ui';
import { useDatabaseServices, type NewRowRequest } from '../../frame';
import { countRules } from '../../query';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import { FilterEditor, SortEditor, ViewSettings, type ViewSettingsTab } from '../../viewTools';
import { counted } from '../frameState';

/** Which editor of the view is open beside the tools. */
export type ToolPanel = { readonly kind: 'filter' } | { readonly kind: 'sort' } | { readonly kind: 'settings'; readonly tab?: ViewSettingsTab };

/** The view tools: filter, sort, search, view settings and the new-page buttons, with their pop-overs. */
export function ViewTools({
  database,
  view,
  editable,
  search,
  onSearch,
  panel,
  onPanel,
  onNewRow,
}: {
  database: DatabaseRecord;
  view: ViewRecord;
  editable: boolean;
  search: string | null;
  onSearch: (text: string | null) => void;
  panel: ToolPanel | null;
  onPanel: (panel: ToolPanel | null) => void;
  onNewRow: (request: NewRowRequest) => void;
}) {
  const { dbs, openPage } = useDatabaseServices();
  const [templatesOpen, setTemplatesOpen] = useState(false);
  const rules = countRules(view.filter);
  const sorts = view.sorts.length;
  const toggle = (kind: ToolPanel['kind']) => onPanel(panel?.kind === kind ? null : { kind });
  const close = () => onPanel(null);
  // Tables and boards show a new row where it lands; the other layouts open it.
  const opensNewRow = view.type !== 'table' && view.type !== 'board';

  return (
    <div className="db-tools">
      <span className="db-tool-anchor">
        <button
          type="button"
          className={rules > 0 ? 'db-tool is-on' : 'db-tool'}
          aria-label={rules > 0 ? `Filter, ${counted(rules, 'rule')}` : 'Filter'}
          title="Filter"
          aria-expanded={panel?.kind === 'filter'}
          onClick={() => toggle('filter')}
        >
          <ListFilter size={15} aria-hidden />
          {rules > 0 && <span className="db-badge">{rules}</span>}
        </button>
        {panel?.kind === 'filter' && (
          <Popover label="Filters" className="db-tool-popover" onClose={close}>
            <FilterEditor database={database} view={view} />
          </Popover>
        )}
      </span>
      <span className="db-tool-anchor">
        <button
          type="button"
          className={sorts > 0 ? 'db-tool is-on' : 'db-tool'}
          aria-label={sorts > 0 ? `Sort, ${sorts}` : 'Sort'}
          title="Sort"
          aria-expanded={panel?.kind === 'sort'}
          onClick={() => toggle('sort')}
        >
          <ArrowUpDown size={15} aria-hidden />
          {sorts > 0 && <span className="db-badge">{sorts}</span>}
        </button>
        {panel?.kind === 'sort' && (
          <Popover label="Sorts" className="db-tool-popover" onClose={close}>
            <SortEditor database={database} view={view} />
          </Popover>
        )}
      </span>
      {search === null ? (
        <button type="button" className="db-tool" aria-label="Search" title="Search" onClick={() => onSearch('')}>
          <Search size={15} aria-hidden />
        </button>
      ) : (
        <span className="db-search">
          <Search size={14} aria-hidden />
          <input
            aria-label="Search this view"
            placeholder="Type to search…"
            value={search}
            autoFocus
            onChange={(event) => onSearch(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === 'Escape') {
                event.preventDefault();
                onSearch(null);
              }
            }}
          />
          <button type="button" className="icon-button" aria-label="Close search" onClick={() => onSearch(null)}>
            <X size={13} aria-hidden />
          </button>
        </span>
      )}
      <span className="db-tool-anchor">
        <button
          type="button"
          className="db-tool"
          aria-label="View settings"
          title="View settings"
          aria-expanded={panel?.kind === 'settings'}
          onClick={() => toggle('settings')}
        >
          <SlidersHorizontal size={15} aria-hidden />
        </button>
        {panel?.kind === 'settings' && (
          <Popover label="View settings" className="db-tool-popover db-settings-popover" onClose={close}>
            <ViewSettings database={database} view={view} tab={panel.tab} />
          </Popover>
        )}
      </span>
      {editable && (
        <span className="db-new db-tool-anchor">
          <button type="button" className="db-new-button" onClick={() => onNewRow({ open: opensNewRow })}>
            New
          </button>
          <button type="button" className="db-new-caret" aria-label="New from a template" onClick={() => setTemplatesOpen(true)}>
            <ChevronDown size={13} aria-hidden />
          </button>
          {templatesOpen && (
            <Menu label="New page from" onClose={() => setTemplatesOpen(false)}>
              <div className="menu-heading">Templates</div>
              <MenuItem
                onClick={() => {
                  setTemplatesOpen(false);
                  onNewRow({ open: true, templateId: null });
                }}
              >
                Empty page
              </MenuItem>
              {dbs.templates(database.id).map((template) => (
                <MenuItem
                  key={template.id}
                  current={view.defaultTemplateId === template.id}
                  onClick={() => {
                    setTemplatesOpen(false);
                    onNewRow({ open: true, templateId: template.id });
                  }}
                >
                  {template.icon ?? '📄'} {template.title || 'Untitled template'}
                </MenuItem>
              ))}
              <MenuItem
                onClick={() => {
                  setTemplatesOpen(false);
                  openPage(dbs.createTemplate(database.id));
                }}
              >
                New template
              </MenuItem>
              <MenuItem
                onClick={() => {
                  setTemplatesOpen(false);
                  onPanel({ kind: 'settings', tab: 'templates' });
                }}
              >
                Manage templates
              </MenuItem>
            </Menu>
          )}
        </span>
      )}
    </div>
  );
}
