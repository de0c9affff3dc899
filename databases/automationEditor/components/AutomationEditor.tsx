import { useState } from 'react';
import { Dialog } from '../../../core/ui';
import type { AutomationRecord, DatabaseRecord } from '../../schema';
import { conditionChoices, triggerProperties } from '../../automations';
import { ActionEditor } from './ActionEditor';

/** The dialog that edits one automation; nothing is stored until "Save". */
export function AutomationEditor({
  database,
  automation,
  onSave,
  onClose,
}: {
  database: DatabaseRecord;
  automation: AutomationRecord;
  onSave: (automation: AutomationRecord) => void;
  onClose: () => void;
}) {
  const [draft, setDraft] = useState(automation);
  const { trigger } = draft;
  const watched = trigger.type === 'property_changed' ? database.properties.find((p) => p.id === trigger.propertyId) : undefined;
  const conditions = watched ? conditionChoices(database, watched) : [];
  const conditionIndex = trigger.type === 'property_changed' ? conditions.findIndex((c) => JSON.stringify(c.to) === JSON.stringify(trigger.to)) : -1;

  return (
    <Dialog title="Edit automation" className="automation-dialog" onClose={onClose}>
      <label className="action-field">
        Name
        <input aria-label="Automation name" value={draft.name} onChange={(event) => setDraft({ ...draft, name: event.target.value })} />
      </label>
      <h3 className="automation-section">When</h3>
      <label className="action-field">
        Trigger
        <select
          value={trigger.type === 'property_changed' ? trigger.propertyId : ''}
          onChange={(event) =>
            setDraft({
              ...draft,
              trigger: event.target.value ? { type: 'property_changed', propertyId: event.target.value, to: null } : { type: 'row_added' },
            })
          }
        >
          <option value="">A page is added</option>
          {triggerProperties(database).map((p) => (
            <option key={p.id} value={p.id}>
              {p.name} changes
            </option>
          ))}
        </select>
      </label>
      {trigger.type === 'property_changed' && conditions.length > 0 && (
        <label className="action-field">
          Condition
          <select
            value={String(Math.max(0, conditionIndex))}
            onChange={(event) => setDraft({ ...draft, trigger: { ...trigger, to: conditions[Number(event.target.value)]?.to ?? null } })}
          >
            {conditions.map((c, i) => (
              <option key={c.label} value={String(i)}>
                {c.label}
              </option>
            ))}
          </select>
        </label>
      )}
      <h3 className="automation-section">Do</h3>
      <ActionEditor database={database} actions={draft.actions} onChange={(actions) => setDraft({ ...draft, actions })} />
      <div className="dialog-actions">
        <button type="button" className="button" onClick={onClose}>
          Cancel
        </button>
        <button
          type="button"
          className="button is-primary"
          disabled={draft.actions.length === 0}
          onClick={() => {
            onSave({ ...draft, name: draft.name.trim() || automation.name });
            onClose();
          }}
        >
          Save
        </button>
      </div>
    </Dialog>
  );
}
