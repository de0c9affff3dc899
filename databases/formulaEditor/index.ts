export { FormulaEditor } from './components/FormulaEditor';
