import type { FormulaComputer } from '../formulas';
import type { DatabaseRecord } from '../schema';
import type { RowRecord } from '../values';

/** What running actions needs from the database store. */
export interface AutomationHost {
  database(id: string): DatabaseRecord | undefined;
  row(id: string): RowRecord | undefined;
  computer(): FormulaComputer;
  setValue(rowId: string, propId: string, value: unknown, options: { fromAutomation?: boolean }): void;
  addRow(dbId: string, options: { title?: string; silent?: boolean }): string;
  /** Puts an unread item into the inbox. */
  notify(pageId: string, text: string): void;
  /** Who is acting, for "@me". */
  readonly actor: string;
  now(): number;
  readonly effects: {
    readonly toast?: (message: string) => void;
    readonly webhook?: (url: string, payload: unknown) => Promise<void>;
    readonly openUrl?: (url: string) => void;
    readonly pageUrl?: (id: string) => string;
  };
}

/** A row added, or a value of a row changed, as automations see it. */
export type RowEvent =
  | { readonly kind: 'added'; readonly row: RowRecord }
  | { readonly kind: 'changed'; readonly row: RowRecord; readonly propertyId: string; readonly before: unknown };
