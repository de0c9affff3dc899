export { FormulaEditor } from './components/stubs';
