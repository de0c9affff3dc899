import { analyseFormula, FormulaComputer, propertyInfos, type Analysis, type FormulaError, type PropertyInfo } from '../formulas';
import type { DatabaseRecord } from '../schema';
import { rollupValue, type DatabaseStore } from '../store';
import type { PropertyRecord, RowRecord } from '../values';

/** The status line's help for a blank expression. */
export const BLANK_HELP = 'Type a formula. Use prop("Name") to read a property.';

/** The status line for a sound expression in a database without rows. */
export const NO_ROWS = 'Looks good. Add a row to see a result.';

/** A sound expression's result for the first row, drawn like a formula cell of the draft property. */
export interface FormulaSample {
  readonly row: RowRecord;
  /** The database with the property holding the draft expression. */
  readonly database: DatabaseRecord;
  readonly property: PropertyRecord;
  /** Computes the draft for this one preview. */
  readonly computer: FormulaComputer;
  readonly error: FormulaError | undefined;
}

/** What the editor's status line shows, in order of preference. */
export type FormulaStatus =
  | { readonly kind: 'blank' }
  | { readonly kind: 'error'; readonly error: FormulaError }
  | { readonly kind: 'value'; readonly sample: FormulaSample }
  | { readonly kind: 'noRows' };

/**
 * The status for an expression: help while it is blank, else the first analysis error or the
 * sample's evaluation error, else the sample's value, else the word that it is sound.
 */
export function formulaStatus(expression: string, analysis: Pick<Analysis, 'errors'>, sample: FormulaSample | null): FormulaStatus {
  // A blank expression is "Formula is empty" to the analyser; here it is the start of one.
  if (expression.trim() === '') return { kind: 'blank' };
  const first = analysis.errors[0];
  if (first) return { kind: 'error', error: first };
  if (!sample) return { kind: 'noRows' };
  return sample.error ? { kind: 'error', error: sample.error } : { kind: 'value', sample };
}

/** The property information an expression is checked against: every property but the one being edited. */
export function otherPropertyInfos(database: DatabaseRecord, property: PropertyRecord): readonly PropertyInfo[] {
  return propertyInfos({ id: database.id, properties: database.properties.filter((p) => p.id !== property.id) });
}

/** The draft expression's result for the first row in manual order, or null when there are no rows. */
export function sampleFormula(dbs: DatabaseStore, database: DatabaseRecord, property: PropertyRecord, expression: string): FormulaSample | null {
  const row = dbs.rows(database.id)[0];
  if (!row) return null;
  const draft: PropertyRecord = { ...property, formula: { expression } };
  const draftDatabase: DatabaseRecord = { ...database, properties: database.properties.map((p) => (p.id === property.id ? draft : p)) };
  // The same instant as the views' values, so now() and relative dates agree with the cells.
  const now = dbs.computer().now;
  const computer = new FormulaComputer(
    {
      row: (id) => dbs.row(id),
      database: (id) => (id === database.id ? draftDatabase : dbs.database(id)),
      person: (id) => dbs.person(id),
      now: () => now,
    },
    rollupValue,
  );
  const error = computer.error(row, draft);
  return { row, database: draftDatabase, property: draft, computer, error };
}

/** The analysis, sample and status of a draft expression. */
export function previewFormula(
  dbs: DatabaseStore,
  database: DatabaseRecord,
  property: PropertyRecord,
  infos: readonly PropertyInfo[],
  expression: string,
): { readonly analysis: Analysis; readonly status: FormulaStatus } {
  const analysis = analyseFormula(expression, infos);
  const sound = expression.trim() !== '' && analysis.errors.length === 0;
  const sample = sound ? sampleFormula(dbs, database, property, expression) : null;
  return { analysis, status: formulaStatus(expression, analysis, sample) };
}
