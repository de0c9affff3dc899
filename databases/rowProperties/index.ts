export { RowProperties } from './components/RowProperties';
