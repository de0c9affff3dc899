export { DatabaseBlock } from './components/DatabaseBlock';
