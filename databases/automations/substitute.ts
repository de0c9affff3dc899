import type { FormulaComputer } from '../formulas';
import { findByName } from '../formulas';
import type { DatabaseRecord } from '../schema';
import { valueText, type RowRecord } from '../values';

const PLACEHOLDER = /\{\{ *([^}]+?) *\}\}/g;

/**
 * A text with every "{{name}}" replaced by the text form of the row's value of the property of
 * that name (ignoring case); unknown names stay as written. `encode` is applied to each value.
 */
export function substitute(
  text: string,
  database: DatabaseRecord,
  row: RowRecord,
  computer: FormulaComputer,
  encode: (value: string) => string = (v) => v,
): string {
  return text.replace(PLACEHOLDER, (whole, name: string) => {
    const lower = name.toLowerCase();
    const property = database.properties.find((p) => p.name.toLowerCase() === lower) ?? findByName(database.properties, name);
    return property ? encode(valueText(computer.value(row, property))) : whole;
  });
}

/** The webhook payload for a row: the database, the page with its link, every property's text, and the time. */
export function webhookPayload(
  event: 'automation' | 'button',
  database: DatabaseRecord,
  row: RowRecord,
  computer: FormulaComputer,
  url: string,
  now: number,
): Record<string, unknown> {
  const properties: Record<string, string> = {};
  for (const property of database.properties) properties[property.name] = valueText(computer.value(row, property));
  return {
    event,
    database: { id: database.id, name: database.name },
    page: { id: row.id, title: row.title, url },
    properties,
    sentAt: new Date(now).toISOString(),
  };
}
