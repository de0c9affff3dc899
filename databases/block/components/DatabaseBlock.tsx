import type { DatabaseBlockProps } from '../../../core/host';

/** The view of a database block; this form only says that databases are not built yet. */
export function DatabaseBlock({ databaseId }: DatabaseBlockProps) {
  return (
    <div className="database-block is-placeholder" data-database-id={databaseId ?? undefined}>
      Databases aren’t available in this version yet.
    </div>
  );
}
