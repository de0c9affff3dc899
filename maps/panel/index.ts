export { MapPanel } from './components/MapPanel';
export { OutlineView } from './components/OutlineView';
export type { PanelPage, PanelServices } from './components/PanelServices';
export { panelVariant } from './panelLogic';
