export type { DatabaseServices } from './DatabaseServices';
export type { LayoutProps, NewRowRequest } from './layoutProps';
export { DatabaseServicesContext, useDatabaseServices } from './components/DatabaseServicesContext';
