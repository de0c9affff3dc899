export { TableView } from './components/stubs';
