export type { DatabaseServices } from './DatabaseServices';
export type { LayoutProps, NewRowRequest } from './layoutProps';
export { DatabaseServicesContext, useDatabaseServices } from './components/DatabaseServicesContext';
export { BUILT_LAYOUTS } from './builtLayouts';
export { LAYOUT_ICONS } from './components/layoutIcons';
