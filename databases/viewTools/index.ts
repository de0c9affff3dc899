export { FilterEditor, SortEditor, ViewSettings, type ViewSettingsTab } from './components/stubs';
