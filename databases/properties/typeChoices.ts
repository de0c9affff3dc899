import type { PropertyType } from '../values';

/** The types a property can be given, in the type picker's order (the title is never offered). */
export const PICKER_TYPES: readonly PropertyType[] = [
  'text', 'number', 'select', 'multi_select', 'status', 'date', 'person', 'files', 'checkbox', 'url', 'email', 'phone',
  'formula', 'relation', 'rollup', 'button', 'unique_id', 'created_time', 'created_by', 'last_edited_time', 'last_edited_by',
];

/** What the less obvious types do, shown as their tooltip in the type picker. */
export const TYPE_HINTS: Readonly<Partial<Record<PropertyType, string>>> = {
  formula: 'Compute a value from other properties.',
  relation: 'Link to pages in another database.',
  rollup: 'Summarise a property of related pages.',
  unique_id: 'An automatic, increasing number for every row.',
  button: 'Run actions on the row with one click.',
  status: 'Track progress in To-do, In progress and Complete groups.',
};
