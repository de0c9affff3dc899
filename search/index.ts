export { SearchIndex, TEXT_LIMIT, QUERY_LIMIT, type SearchOptions, type SearchHit, type SearchSort } from './SearchIndex';
export { StoredTexts, SEARCH_DATABASE, type TextCache, type TextRecord } from './StoredTexts';
export { snippetOf } from './snippet';
export { DIALOG_LIMIT, resultsHeader, highlightRuns, inPageChoices } from './dialogTexts';
