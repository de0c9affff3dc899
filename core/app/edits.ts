import type * as Y from 'yjs';
import { BOOKKEEPING_ORIGIN } from './origins';

/** Whether a transaction on a page body is the user's own edit: local and not bookkeeping. */
export function isEdit(transaction: Y.Transaction): boolean {
  return transaction.local && transaction.origin !== BOOKKEEPING_ORIGIN;
}
