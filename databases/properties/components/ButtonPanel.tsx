import { ActionEditor } from '../../automationEditor';
import type { ActionRecord, DatabaseRecord } from '../../schema';
import type { PropertyRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { CommitField } from './fields';
// The action editor's own look, which it leaves to the screens that show it.

/** A button property's label and the actions it runs on its row. */
export function ButtonPanel({ database, property }: { database: DatabaseRecord; property: PropertyRecord }) {
  const { dbs } = useDatabaseServices();
  const button = property.button ?? { label: '', actions: [] };
  const actions = button.actions.filter((a): a is ActionRecord => typeof a === 'object' && a !== null && 'type' in a);
  return (
    <div className="prop-panel">
      <CommitField label="Label" value={button.label} onCommit={(label) => dbs.updateProperty(database.id, property.id, { button: { ...button, label } })} />
      <ActionEditor
        database={database}
        actions={actions}
        allowOpenUrl
        onChange={(next) => dbs.updateProperty(database.id, property.id, { button: { ...button, actions: next } })}
      />
    </div>
  );
}
