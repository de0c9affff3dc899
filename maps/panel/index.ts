export { MapPanel } from './components/MapPanel';
export type { PanelPage, PanelServices } from './components/PanelServices';
export { panelVariant, withTag, notesPreview, connectionsOf, type PanelVariant } from './panelLogic';
