export { CellValue, GenericValue, StatusDot } from './components/CellValue';
export { CheckboxCell } from './components/CheckboxCell';
export { CellEditor, hasCellEditor } from './components/CellEditor';
export { OptionMenu } from './components/OptionMenu';
export { REMINDER_CHOICES, DATE_FORMAT_CHOICES, TIME_FORMAT_CHOICES } from './dateChoices';
export { Tag, PageChip, PersonChip } from './components/Chips';
