// Imported first by the entry, so that these reads start before the rest of the code has run;
// only the storage modules they need are loaded ahead of them.
import { LOCAL_WORKSPACE_DB, startEarlyRead } from '../storage/earlyRead';

/** The local workspace's log, read from the first moment of the launch. */
export const earlyRead = startEarlyRead(LOCAL_WORKSPACE_DB, ['workspace']);
