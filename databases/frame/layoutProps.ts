import type { FormulaComputer } from '../formulas';
import type { QueryResult } from '../query';
import type { DatabaseRecord, ViewRecord } from '../schema';
import type { DatabaseStore } from '../store';

/** What a new row is made with, from a layout or the view bar. */
export interface NewRowRequest {
  readonly values?: Readonly<Record<string, unknown>>;
  /** Opens the new row's page; otherwise a table starts editing its title. */
  readonly open?: boolean;
  readonly afterId?: string | null;
  /** A template to start from; null for none, left out for the view's default. */
  readonly templateId?: string | null;
}

/** What the frame hands the layout of its active view. */
export interface LayoutProps {
  readonly store: DatabaseStore;
  readonly database: DatabaseRecord;
  readonly view: ViewRecord;
  readonly result: QueryResult;
  readonly computer: FormulaComputer;
  readonly editable: boolean;
  /** The view has no sorts, so rows may be reordered by dragging. */
  readonly manualOrder: boolean;
  /** The row whose title cell should start editing (a row just added from a table), else null. */
  readonly titleToEdit: string | null;
  /** Tells the frame the title edit has started. */
  onTitleEditStarted(): void;
  openRow(rowId: string): void;
  /** Adds a row through the view (clearing any search); returns its id. */
  newRow(request?: NewRowRequest): string;
  /** Adds a filter rule for the property and opens the filter editor. */
  onFilter(propertyId: string): void;
}
