import type { NumberSettings } from './numberFormat';

/** The property type ids. */
export type PropertyType =
  | 'title' | 'text' | 'number' | 'select' | 'multi_select' | 'status' | 'date' | 'person'
  | 'files' | 'checkbox' | 'url' | 'email' | 'phone' | 'formula' | 'relation' | 'rollup'
  | 'created_time' | 'created_by' | 'last_edited_time' | 'last_edited_by' | 'unique_id' | 'button';

/** An option of a select, multi-select or status property. */
export interface SelectOption {
  readonly id: string;
  readonly name: string;
  readonly color: string;
}

/** A group of status options. */
export interface StatusGroup {
  readonly id: string;
  readonly name: string;
  readonly color: string;
  readonly optionIds: readonly string[];
}

/** Date display settings: a date style and a time style. */
export interface DateSettings {
  readonly format?: string;
  readonly time?: string;
}

/** A property record as stored in a database's schema, with the settings its type uses. */
export interface PropertyRecord {
  readonly id: string;
  readonly name: string;
  readonly type: PropertyType;
  readonly order: string;
  readonly description?: string;
  readonly number?: NumberSettings;
  readonly options?: readonly SelectOption[];
  readonly statusGroups?: readonly StatusGroup[];
  readonly date?: DateSettings;
  readonly formula?: { readonly expression: string };
  readonly uniqueId?: { readonly prefix: string };
  readonly button?: { readonly label: string; readonly actions: readonly unknown[] };
  readonly relation?: { readonly databaseId: string; readonly relatedPropertyId: string | null; readonly limit: 'none' | 'one' };
  readonly rollup?: { readonly relationPropertyId: string; readonly targetPropertyId: string; readonly fn: string };
}

/** A stored date: start and optional end as stored date strings, and an optional reminder. */
export interface DateRecord {
  readonly start: string;
  readonly end?: string | null;
  readonly reminder?: string;
}

/** A file attached to a row: a "local:" file-store reference or a web link. */
export interface FileRecord {
  readonly src: string;
  readonly name: string;
  readonly size?: number;
}

/** A row page as the database store presents it; values are the page's stored props. */
export interface RowRecord {
  readonly id: string;
  readonly databaseId: string;
  readonly title: string;
  readonly icon: string | null;
  readonly cover: string | null;
  readonly createdAt: number;
  readonly updatedAt: number;
  readonly createdBy: string | null;
  readonly editedBy: string | null;
  readonly values: Readonly<Record<string, unknown>>;
}

/** Whether a stored value is a date record whose start reads as a stored date string. */
export function isDateRecord(v: unknown): v is DateRecord {
  return typeof v === 'object' && v !== null && typeof (v as DateRecord).start === 'string';
}
