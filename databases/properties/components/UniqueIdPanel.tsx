import type { DatabaseRecord } from '../../schema';
import type { PropertyRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { cleanPrefix, numberingExample } from '../settingChoices';
import { CommitField, Hint } from './fields';

/** A unique id's prefix, with an example of the numbers it gives. */
export function UniqueIdPanel({ database, property }: { database: DatabaseRecord; property: PropertyRecord }) {
  const { dbs } = useDatabaseServices();
  const prefix = property.uniqueId?.prefix ?? '';
  return (
    <div className="prop-panel">
      <CommitField
        label="Prefix"
        accessibleName="ID prefix"
        value={prefix}
        placeholder="e.g. TASK"
        maxLength={12}
        clean={cleanPrefix}
        onCommit={(text) => dbs.updateProperty(database.id, property.id, { uniqueId: { prefix: text } })}
      />
      <Hint>{`Every row gets the next number automatically: ${numberingExample(prefix)}`}</Hint>
    </div>
  );
}
