export { DatabaseStore, rollupValue } from './DatabaseStore';
export type { DatabaseEffects, DatabasePerson, Undo } from './effects';
export type { NewDatabase } from './schemaCopy';
export type { NewProperty } from './properties';
export type { NewRow } from './rows';
export type { NewView } from './views';
export type { NewOption } from './options';
export { LAYOUT_LABELS } from './views';
