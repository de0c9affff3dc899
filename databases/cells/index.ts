export { CellValue, CheckboxCell, hasCellEditor, CellEditor, OptionMenu, RowProperties } from './components/stubs';
