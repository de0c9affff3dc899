export { SearchIndex, TEXT_LIMIT } from './SearchIndex';
