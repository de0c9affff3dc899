import { cellConverter, inferColumns, parseCsvRecords, type CellConverter, type ColumnType } from '../../databases/csv';
import type { ImportContext } from './ImportContext';
import { baseName, cleanName, withoutExtension } from './importPaths';

/** A database made from a CSV file: its page and, per row title, the first row with it. */
export interface CsvDatabase {
  readonly id: string;
  readonly pageId: string;
  readonly name: string;
  readonly rowByTitle: Map<string, string>;
}

// Rows are written this many at a time, so a long file leaves the window room to draw between slices.
const SLICE = 500;

function columnSettings(column: ColumnType) {
  return column.type === 'number'
    ? { number: { format: column.format, decimals: null, showAs: 'number', divideBy: 100 } }
    : undefined;
}

/** The records of a gathered CSV file; none for a file without any. */
export function csvRecords(context: ImportContext, path: string): string[][] {
  return parseCsvRecords(context.text(path));
}

/**
 * Makes a full-page table database from CSV records: the first record names the columns,
 * the first column holds the titles, the others are typed by what their cells hold.
 */
export async function databaseFromCsv(
  context: ImportContext,
  records: readonly (readonly string[])[],
  name: string,
  parentId: string | null,
): Promise<CsvDatabase> {
  const { dbs } = context.workspace;
  const created = dbs.create({ inline: false, parentId, name, view: 'table', blankRows: 0 });
  const db = { id: created.id, pageId: created.hostPageId, name, rowByTitle: new Map<string, string>() };
  for (const property of created.properties) if (property.type !== 'title') dbs.deleteProperty(db.id, property.id);
  const header = records[0] ?? [];
  dbs.updateProperty(db.id, 'title', { name: header[0]?.trim() || 'Name' });
  const columns = inferColumns(records, header.length, 1);
  const converters: (readonly [string, CellConverter])[] = [];
  for (let c = 1; c < header.length; c++) {
    const column = columns[c] as ColumnType;
    const property = dbs.addProperty(db.id, { type: column.type, name: header[c]?.trim() || `Column ${c + 1}`, config: columnSettings(column) });
    if (column.type === 'select' || column.type === 'multi_select') for (const option of column.options) dbs.addOption(db.id, property.id, option);
    converters.push([property.id, cellConverter(column, (option) => dbs.addOption(db.id, property.id, option).id)]);
  }
  const total = records.length - 1;
  for (let from = 1; from < records.length; from += SLICE) {
    const slice = records.slice(from, from + SLICE).map((record) => {
      const values: Record<string, unknown> = {};
      converters.forEach(([propertyId, convert], k) => {
        const value = convert(record[k + 1] ?? '');
        if (value !== undefined) values[propertyId] = value;
      });
      return { title: (record[0] ?? '').trim(), values };
    });
    const ids = dbs.addRows(db.id, slice);
    ids.forEach((id, k) => {
      const title = slice[k]?.title ?? '';
      if (!db.rowByTitle.has(title)) db.rowByTitle.set(title, id);
    });
    context.stats.pages += ids.length;
    await context.step(Math.min(total, from - 1 + SLICE), total);
  }
  context.stats.databases++;
  return db;
}

/** Makes one database per gathered CSV file, right under the import's parent. */
export async function importCsvFiles(context: ImportContext): Promise<void> {
  for (const path of context.paths('csv')) {
    const records = csvRecords(context, path);
    if (records.length === 0) {
      context.warn(`${baseName(path)} is empty`);
      continue;
    }
    const db = await databaseFromCsv(context, records, cleanName(baseName(withoutExtension(path))), context.parentId);
    context.stats.rootIds.push(db.pageId);
  }
}
