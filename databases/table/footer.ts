import { formulaTypeOf, type FormulaComputer } from '../formulas';
import { aggregate, CALCULATIONS, calculationsFor, valuesOf } from '../query';
import type { DatabaseRecord, ViewRecord } from '../schema';
import type { PropertyRecord, RowRecord } from '../values';
import { shortCalculationLabel } from './columns';

const LABELS = new Map(CALCULATIONS);

/** The calculation a footer cell shows, or null when it is "none". */
export interface FooterCalculation {
  readonly id: string;
  /** The shortened label and the value, as the footer button shows them. */
  readonly text: string;
}

/** The calculation of one column over every result row (all groups, drawn or not). */
export function footerCalculation(
  view: ViewRecord,
  property: PropertyRecord,
  rows: readonly RowRecord[],
  computer: FormulaComputer,
): FooterCalculation | null {
  const id = view.calcs[property.id] ?? 'none';
  const label = LABELS.get(id);
  if (id === 'none' || !label) return null;
  const { display } = aggregate(id, valuesOf(computer, rows, property));
  const short = shortCalculationLabel(label);
  return { id, text: display ? `${short} ${display}` : short };
}

/** The entries of a column's "Calculate" menu: "None", then what its type offers, with labels. */
export function calculationChoices(database: DatabaseRecord, property: PropertyRecord): (readonly [string, string])[] {
  return ['none', ...calculationsFor(formulaTypeOf(database, property))].map((id) => [id, LABELS.get(id) ?? id] as const);
}
