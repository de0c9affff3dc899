import { useState } from 'react';
import { Pencil, Trash2 } from 'lucide-react';
import { useDatabaseServices } from '../../frame';
import type { AutomationRecord, DatabaseRecord } from '../../schema';
import { newAutomation } from '../../automations';
import { AutomationEditor } from './AutomationEditor';

/** The Automations tab of the view settings: the database's automations with switches, edit and delete. */
export function AutomationsTab({ database }: { database: DatabaseRecord }) {
  const { dbs } = useDatabaseServices();
  const [editing, setEditing] = useState<AutomationRecord | null>(null);
  return (
    <div className="automations-tab">
      <p className="action-hint">Automations run on this device when a page is added or a property changes.</p>
      <ul className="automation-list">
        {database.automations.map((automation) => (
          <li key={automation.id} className="automation-line">
            <span className="automation-name">{automation.name}</span>
            <input
              type="checkbox"
              role="switch"
              aria-label={`${automation.name} enabled`}
              checked={automation.enabled}
              onChange={(event) => dbs.saveAutomation(database.id, { ...automation, enabled: event.target.checked })}
            />
            <button type="button" className="icon-button" aria-label={`Edit ${automation.name}`} title="Edit" onClick={() => setEditing(automation)}>
              <Pencil size={13} aria-hidden />
            </button>
            <button
              type="button"
              className="icon-button"
              aria-label={`Delete ${automation.name}`}
              title="Delete"
              onClick={() => dbs.deleteAutomation(database.id, automation.id)}
            >
              <Trash2 size={13} aria-hidden />
            </button>
          </li>
        ))}
      </ul>
      <button type="button" className="button" onClick={() => setEditing(newAutomation())}>
        New automation
      </button>
      {editing && (
        <AutomationEditor
          database={database}
          automation={editing}
          onSave={(automation) => dbs.saveAutomation(database.id, automation)}
          onClose={() => setEditing(null)}
        />
      )}
    </div>
  );
}
