import type { MapDocuments } from '../../core/storage';
import { copyMap, replaceMap } from './mapJson';
import { mapFingerprint, mapToLines } from './mapOutline';
import { MapStore } from './MapStore';
import { plainTextOf } from './mapText';

/** The map operations the workspace core is handed, loaded with this module. */
export const MAP_DOCUMENTS: MapDocuments = {
  lines: mapToLines,
  fingerprint: mapFingerprint,
  copy: copyMap,
  replace: replaceMap,
  text(doc) {
    const store = new MapStore(doc);
    try {
      return plainTextOf(store);
    } finally {
      store.destroy();
    }
  },
};
