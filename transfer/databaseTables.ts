import { csvExportText } from '../databases/csv';
import { queryView } from '../databases/query';
import type { DatabaseStore } from '../databases/store';
import { exportText, type PropertyRecord, type RowRecord, type ValueSource } from '../databases/values';
import type { PropertyLines } from './markdown';

/** Writes one cell of an exported table. */
type CellText = (source: ValueSource, row: RowRecord, property: PropertyRecord) => string;

const exported = (property: PropertyRecord) => property.type !== 'title' && property.type !== 'button';

/**
 * A database as rows of texts through one of its view sets: the title column, then the
 * chosen view's visible properties (every property without a view), and the view's rows.
 */
export function databaseRows(
  dbs: DatabaseStore,
  databaseId: string,
  viewSet: string,
  chosenView: string | undefined,
  text: CellText = exportText,
  me = 'me',
): { readonly name: string; readonly rows: string[][] } | null {
  const database = dbs.database(databaseId);
  if (!database) return null;
  const views = dbs.views(databaseId, viewSet);
  const view = views.find((candidate) => candidate.id === chosenView) ?? views[0];
  const byId = new Map(database.properties.map((property) => [property.id, property]));
  const title = database.properties.find((property) => property.type === 'title');
  const shown = view
    ? view.visible.flatMap((id) => {
        const property = byId.get(id);
        return property && exported(property) ? [property] : [];
      })
    : database.properties.filter(exported);
  const columns = title ? [title, ...shown] : shown;
  const computer = dbs.computer();
  const records = view ? queryView(database, view, dbs.rows(databaseId), computer, { me }).rows : dbs.rows(databaseId);
  return {
    name: database.name,
    rows: [columns.map((property) => property.name), ...records.map((row) => columns.map((property) => text(computer, row, property)))],
  };
}

/** A database's own table for a CSV file: its main views' first view, every cell guarded for spreadsheets. */
export function databaseCsvRows(dbs: DatabaseStore, databaseId: string, me = 'me'): string[][] | null {
  return databaseRows(dbs, databaseId, 'main', undefined, csvExportText, me)?.rows ?? null;
}

/** A row page's properties with their export texts, in property order, leaving out the title and buttons. */
export function rowPropertyLines(dbs: DatabaseStore, pageId: string): PropertyLines {
  const row = dbs.row(pageId);
  const database = row ? dbs.database(row.databaseId) : undefined;
  if (!row || !database) return [];
  const computer = dbs.computer();
  return database.properties.filter(exported).map((property) => [property.name, exportText(computer, row, property)] as const);
}
