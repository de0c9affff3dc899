import type { PropertyRecord } from '../values';

/** The layouts a view can have. */
export type ViewLayout = 'table' | 'board' | 'list' | 'gallery' | 'calendar' | 'timeline' | 'chart';

/** One rule of a filter tree: an operator and a value on one property. */
export interface FilterRule {
  readonly kind: 'rule';
  readonly id: string;
  readonly propertyId: string;
  readonly operator: string;
  readonly value?: unknown;
}

/** A group of rules and nested groups joined by "and" or "or"; the root group has the id "root". */
export interface FilterGroup {
  readonly kind: 'group';
  readonly id: string;
  readonly op: 'and' | 'or';
  readonly items: readonly FilterNode[];
}

/** An item of a filter tree. */
export type FilterNode = FilterRule | FilterGroup;

/** One sort of a view, in priority order. */
export interface SortRecord {
  readonly propertyId: string;
  readonly direction: 'asc' | 'desc';
}

/** How a view groups its rows by one property. */
export interface Grouping {
  readonly propertyId: string;
  readonly hidden?: readonly string[];
  readonly order?: readonly string[];
  readonly granularity?: string;
  readonly bucket?: number;
  readonly sort?: 'manual' | 'asc' | 'desc';
  readonly hideEmptyGroups?: boolean;
}

/** A view of a database: its layout, filter, sorts, grouping and display settings. */
export interface ViewRecord {
  readonly id: string;
  readonly name: string;
  readonly type: ViewLayout;
  readonly set: string;
  readonly order: string;
  readonly filter: FilterGroup | null;
  readonly sorts: readonly SortRecord[];
  readonly groupBy: Grouping | null;
  readonly subGroupBy: Grouping | null;
  readonly visible: readonly string[];
  readonly widths: Readonly<Record<string, number>>;
  readonly calcs: Readonly<Record<string, string>>;
  readonly freezeFirst: boolean;
  readonly wrap: boolean;
  readonly cardPreview: 'none' | 'cover' | 'files';
  readonly cardSize: 'small' | 'medium' | 'large';
  readonly showWeekends: boolean;
  readonly timelineScale: 'day' | 'week' | 'month' | 'quarter' | 'year';
  readonly showTable: boolean;
  readonly defaultTemplateId: string | null;
  readonly dateProperty?: string;
  readonly endDateProperty?: string | null;
  readonly chart?: Readonly<Record<string, unknown>>;
  readonly cardFilesProperty?: string;
  readonly showIcons?: boolean;
}

/** What starts an automation. */
export type Trigger =
  | { readonly type: 'row_added' }
  | {
      readonly type: 'property_changed';
      readonly propertyId: string;
      readonly to: { readonly operator: string; readonly value?: unknown } | null;
    };

/** One action of an automation or a button. */
export type ActionRecord =
  | { readonly type: 'set_property'; readonly propertyId: string | null; readonly value: unknown }
  | { readonly type: 'notify'; readonly message: string }
  | { readonly type: 'webhook'; readonly url: string }
  | { readonly type: 'open_url'; readonly url: string }
  | { readonly type: 'add_row'; readonly databaseId: string; readonly title: string };

/** A rule that runs actions on a row when it is added or a property changes. */
export interface AutomationRecord {
  readonly id: string;
  readonly name: string;
  readonly enabled: boolean;
  readonly trigger: Trigger;
  readonly actions: readonly ActionRecord[];
}

/** A database as the store presents it: its entry merged with its host page's name and icon. */
export interface DatabaseRecord {
  readonly id: string;
  readonly name: string;
  readonly hostPageId: string;
  readonly inline: boolean;
  readonly detached: boolean;
  readonly icon: string | null;
  /** Sorted by order key, ties by id. */
  readonly properties: readonly PropertyRecord[];
  /** Views of every set, sorted like the properties. */
  readonly views: readonly ViewRecord[];
  readonly automations: readonly AutomationRecord[];
}
