import type { DatabaseBlockProps } from '../../core/host';

/**
 * What the harness draws for a database block: a quiet frame naming the database, where the app draws
 * the database itself. The harness has no workspace of databases behind it.
 */
export function HarnessDatabase({ databaseId }: DatabaseBlockProps) {
  return <div className="db-muted">Database {databaseId ?? 'not chosen yet'}</div>;
}
