export { ListView } from './components/ListView';
