export { databaseComponentsFor, type DatabaseComponents } from './components/DatabaseBlock';
