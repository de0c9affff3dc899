import type { PropertyRecord, PropertyType, SelectOption, StatusGroup } from '../values';

/** Every property type with its label, which is also the default name of a new property. */
export const TYPE_LABELS: Readonly<Record<PropertyType, string>> = {
  title: 'Title',
  text: 'Text',
  number: 'Number',
  select: 'Select',
  multi_select: 'Multi-select',
  status: 'Status',
  date: 'Date',
  person: 'Person',
  files: 'Files & media',
  checkbox: 'Checkbox',
  url: 'URL',
  email: 'Email',
  phone: 'Phone',
  formula: 'Formula',
  relation: 'Relation',
  rollup: 'Rollup',
  created_time: 'Created time',
  created_by: 'Created by',
  last_edited_time: 'Last edited time',
  last_edited_by: 'Last edited by',
  unique_id: 'ID',
  button: 'Button',
};

/** The types whose values are never stored, set, or given by filters and templates. */
export const COMPUTED_TYPES: ReadonlySet<PropertyType> = new Set([
  'formula', 'rollup', 'created_time', 'created_by', 'last_edited_time', 'last_edited_by', 'button',
]);

/** The types whose values are option ids. */
export const OPTION_TYPES: ReadonlySet<PropertyType> = new Set(['select', 'multi_select', 'status']);

/** Whether a property's values are computed rather than stored. */
export function isComputed(property: Pick<PropertyRecord, 'type'>): boolean {
  return COMPUTED_TYPES.has(property.type);
}

/** The colour names in menu order. */
export const COLORS = ['default', 'gray', 'brown', 'orange', 'yellow', 'green', 'blue', 'purple', 'pink', 'red'] as const;

/** The colour a new option gets when none is given: cycling through the colours after "default". */
export function nextColor(existing: number): string {
  return COLORS[1 + (existing % (COLORS.length - 1))] as string;
}

/** The fixed ids of the three status groups. */
export const STATUS_GROUP_IDS = ['todo', 'in_progress', 'complete'] as const;

const STATUS_DEFAULTS = [
  { option: 'Not started', color: 'gray', group: 'To-do' },
  { option: 'In progress', color: 'blue', group: 'In progress' },
  { option: 'Done', color: 'green', group: 'Complete' },
];

/** The three empty status groups. */
export function emptyStatusGroups(): StatusGroup[] {
  return STATUS_DEFAULTS.map((d, i) => ({ id: STATUS_GROUP_IDS[i] as string, name: d.group, color: d.color, optionIds: [] }));
}

/** The options and groups of a new status property, each group holding its one option. */
export function defaultStatus(makeId: () => string): { options: SelectOption[]; statusGroups: StatusGroup[] } {
  const options = STATUS_DEFAULTS.map((d) => ({ id: makeId(), name: d.option, color: d.color }));
  const statusGroups = emptyStatusGroups().map((g, i) => ({ ...g, optionIds: [(options[i] as SelectOption).id] }));
  return { options, statusGroups };
}

/** The settings a new property of a type starts with. */
export function defaultSettings(type: PropertyType, makeId: () => string): Partial<PropertyRecord> {
  switch (type) {
    case 'number':
      return { number: { format: 'number', decimals: null, showAs: 'number', divideBy: 100 } };
    case 'select':
    case 'multi_select':
      return { options: [] };
    case 'status':
      return defaultStatus(makeId);
    case 'date':
    case 'created_time':
    case 'last_edited_time':
      return { date: { format: 'short', time: '12h' } };
    case 'formula':
      return { formula: { expression: '' } };
    case 'unique_id':
      return { uniqueId: { prefix: '' } };
    case 'button':
      return { button: { label: 'Click', actions: [] } };
    default:
      return {};
  }
}
