import type { LoadMaps } from '../storage';

/** Brings in the map model's document operations, in a module of their own, when a map first needs them. */
export const loadMaps: LoadMaps = () => import('../../maps/model/mapDocuments').then((module) => module.MAP_DOCUMENTS);
