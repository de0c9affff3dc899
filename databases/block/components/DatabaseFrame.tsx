import { useCallback, useMemo, useState } from 'react';
import { ArrowUpRight } from 'lucide-react';
import '../../../assets/db-frame.css';
import { useStore } from '../../../core/state';
import { useDatabaseServices, type LayoutProps, type NewRowRequest } from '../../frame';
import { countRules, queryView, TextRanks } from '../../query';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import { activeViewOf, appendRuleFor, counted, emptyMessage, LAYOUTS_WITH_EMPTY_MESSAGE, sortChipLabel, viewPreferenceKey } from '../frameState';
import { LAYOUT_VIEWS } from './layoutViews';
import { LinkedSourcePicker } from './LinkedSourcePicker';
import { ViewTabs } from './ViewTabs';
import { ViewTools, type ToolPanel } from './ViewTools';

/** Where a database is shown: in a block of a page, or as the whole body of its own page. */
export interface DatabaseFrameProps {
  readonly databaseId: string | null;
  readonly viewSet: string;
  readonly editable: boolean;
  /** The whole body of the database's page: no title line. */
  readonly fullPage?: boolean;
  setDatabaseId(id: string): void;
}

/** A database's frame: title line, view tabs and tools, chips, and the active view's layout. */
export function DatabaseFrame({ databaseId, viewSet, editable, fullPage = false, setDatabaseId }: DatabaseFrameProps) {
  const { dbs } = useDatabaseServices();
  useStore(dbs);
  if (!databaseId) {
    return (
      <div className="database-frame is-unlinked">
        {editable ? <LinkedSourcePicker viewSet={viewSet} onPick={setDatabaseId} /> : <p className="db-muted">Linked view with no source.</p>}
      </div>
    );
  }
  const database = dbs.database(databaseId);
  if (!database) return <div className="database-frame is-missing db-muted">This database was deleted.</div>;
  const views = database.views.filter((view) => view.set === viewSet);
  if (views.length === 0) {
    return (
      <div className="database-frame is-empty">
        <button type="button" className="button" onClick={() => dbs.ensureLinkedViews(database.id, viewSet)}>
          Add a view
        </button>
      </div>
    );
  }
  return <ViewFrame database={database} views={views} viewSet={viewSet} editable={editable} fullPage={fullPage} />;
}

function ViewFrame({
  database,
  views,
  viewSet,
  editable,
  fullPage,
}: {
  database: DatabaseRecord;
  views: readonly ViewRecord[];
  viewSet: string;
  editable: boolean;
  fullPage: boolean;
}) {
  const { dbs, settings, openPage, page } = useDatabaseServices();
  const version = useStore(dbs);
  useStore(settings);
  const preferenceKey = viewPreferenceKey(database.id, viewSet);
  const view = activeViewOf(views, settings.get().dbViews[preferenceKey]) as ViewRecord;
  const [search, setSearch] = useState<string | null>(null);
  const [panel, setPanel] = useState<ToolPanel | null>(null);
  const [titleToEdit, setTitleToEdit] = useState<string | null>(null);
  const [ranks] = useState(() => new TextRanks());

  const searchText = search ?? '';
  const rows = dbs.rows(database.id);
  // Formulas, rollups and relations read other rows and pages, so any workspace change may move
  // their values; without them the rows list and the database record are all the query reads,
  // and typing elsewhere on the page runs no query.
  const readsOtherPages = database.properties.some((p) => p.type === 'formula' || p.type === 'rollup' || p.type === 'relation');
  const workspaceKey = readsOtherPages ? version : 0;
  const result = useMemo(
    () => queryView(database, view, rows, dbs.computer(), { search: searchText, me: dbs.actor, ranks }),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [database, view, searchText, rows, workspaceKey, dbs, ranks],
  );

  const choose = useCallback(
    (viewId: string) => settings.update({ dbViews: { ...settings.get().dbViews, [preferenceKey]: viewId } }),
    [settings, preferenceKey],
  );
  const newRow = useCallback(
    ({ values, open, afterId, templateId }: NewRowRequest = {}) => {
      // A search would hide the new row.
      setSearch((current) => (current ? '' : current));
      const id = dbs.addRow(database.id, { viewId: view.id, values, afterId, templateId });
      if (open) openPage(id);
      else if (view.type === 'table') setTitleToEdit(id);
      return id;
    },
    [dbs, database.id, view.id, view.type, openPage],
  );
  const onFilter = useCallback(
    (propertyId: string) => {
      dbs.updateView(database.id, view.id, { filter: appendRuleFor(database, view.filter, propertyId) });
      setPanel({ kind: 'filter' });
    },
    [dbs, database, view.id, view.filter],
  );

  const Layout = LAYOUT_VIEWS[view.type];
  const layoutProps: LayoutProps = {
    store: dbs,
    database,
    view,
    result,
    computer: result.computer,
    editable,
    manualOrder: view.sorts.length === 0,
    titleToEdit,
    onTitleEditStarted: () => setTitleToEdit(null),
    openRow: openPage,
    newRow,
    onFilter,
  };
  const rules = countRules(view.filter);
  const isLinked = viewSet !== 'main';

  return (
    <div className={fullPage ? 'database-frame is-full-page' : 'database-frame'} data-database-id={database.id}>
      {!fullPage && (
        <div className="db-title-line">
          {isLinked && (
            <button
              type="button"
              className="icon-button db-source-link"
              aria-label={`Open the source database, on ${page(database.hostPageId)?.title || 'Untitled'}`}
              title="Linked view: open the source"
              onClick={() => openPage(database.hostPageId)}
            >
              <ArrowUpRight size={15} aria-hidden />
            </button>
          )}
          {database.icon && <span className="db-icon">{database.icon}</span>}
          <input
            className="db-name"
            aria-label="Database name"
            placeholder="Untitled"
            value={database.name}
            readOnly={!editable}
            onChange={(event) => dbs.setName(database.id, event.target.value)}
          />
        </div>
      )}
      <div className="db-bar">
        <ViewTabs
          database={database}
          views={views}
          active={view}
          editable={editable}
          onChoose={choose}
          onEditView={() => setPanel({ kind: 'settings' })}
        />
        <ViewTools
          database={database}
          view={view}
          editable={editable}
          search={search}
          onSearch={setSearch}
          panel={panel}
          onPanel={setPanel}
          onNewRow={newRow}
        />
      </div>
      {(view.sorts.length > 0 || rules > 0) && (
        <div className="db-chips">
          {view.sorts.map((sort) => {
            const label = sortChipLabel(database, sort);
            return (
              label && (
                <button key={sort.propertyId} type="button" className="db-chip" onClick={() => setPanel({ kind: 'sort' })}>
                  {label}
                </button>
              )
            );
          })}
          {rules > 0 && (
            <button type="button" className="db-chip" onClick={() => setPanel({ kind: 'filter' })}>
              {counted(rules, 'filter')}
            </button>
          )}
        </div>
      )}
      <div className="db-body">
        {Layout ? <Layout {...layoutProps} /> : <p className="db-muted">This layout can’t be shown in this version yet.</p>}
        {Layout && result.rows.length === 0 && LAYOUTS_WITH_EMPTY_MESSAGE.has(view.type) && (
          <p className="db-empty">{emptyMessage(searchText, rules)}</p>
        )}
      </div>
    </div>
  );
}
