export { DocRegistry, GRACE_MS, type DocHandle, type OpenHook } from './DocRegistry';
export { LocalPersistence, COMPACTION_THRESHOLD } from './LocalPersistence';
export { LOCAL_WORKSPACE_DB, startEarlyRead, type EarlyRead } from './earlyRead';
export type { DamageCallback, LoadDamage, Persistence, PersistenceFactory, StoredDoc } from './persistence';
export { requestResult, transactionDone } from './idb';
export { MAP_NODES, isMapDocument, type LoadMaps, type MapDocuments, type MapTextLine } from './mapDocuments';
