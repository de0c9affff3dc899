import type { DatabaseRecord } from '../../schema';
import type { PropertyRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { CommitField } from './fields';

/** A button property's label. */
export function ButtonPanel({ database, property }: { database: DatabaseRecord; property: PropertyRecord }) {
  const { dbs } = useDatabaseServices();
  const button = property.button ?? { label: '', actions: [] };
  return (
    <div className="prop-panel">
      <CommitField label="Label" value={button.label} onCommit={(label) => dbs.updateProperty(database.id, property.id, { button: { ...button, label } })} />
    </div>
  );
}
