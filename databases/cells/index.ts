export { CellValue, GenericValue, StatusDot } from './components/CellValue';
export { CheckboxCell } from './components/CheckboxCell';
export { CellEditor, hasCellEditor } from './components/CellEditor';
export { OptionMenu, RowProperties } from './components/stubs';
export { Tag, PageChip, PersonChip } from './components/Chips';
