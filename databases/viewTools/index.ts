export { FilterEditor } from './components/FilterEditor';
export { SortEditor } from './components/SortEditor';
export { ViewSettings, type ViewSettingsTab } from './components/ViewSettings';
export { emptyFilter, newFilterRule } from './filterEdits';
