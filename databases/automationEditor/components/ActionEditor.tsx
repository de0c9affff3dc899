import '../../../assets/db-automations.css';
import { X } from 'lucide-react';
import { useDatabaseServices } from '../../frame';
import type { ActionRecord, DatabaseRecord } from '../../schema';
import { isDateRecord, toStoredDate, type PropertyRecord } from '../../values';
import { ACTION_LABELS, defaultActionValue, newAction, numberActionValue, settableProperties } from '../../automations';

type Kind = ActionRecord['type'];

/** Edits a list of actions: those of an automation, or of a button property (which may open links). */
export function ActionEditor({
  database,
  actions,
  onChange,
  allowOpenUrl = false,
}: {
  database: DatabaseRecord;
  actions: readonly ActionRecord[];
  onChange: (actions: ActionRecord[]) => void;
  allowOpenUrl?: boolean;
}) {
  const kinds = (Object.keys(ACTION_LABELS) as Kind[]).filter((kind) => kind !== 'open_url' || allowOpenUrl);
  const replace = (index: number, action: ActionRecord) => onChange(actions.map((a, i) => (i === index ? action : a)));
  return (
    <div className="action-editor">
      {actions.map((action, index) => (
        <div key={index} className="action-line">
          <div className="action-head">
            <span className="action-label">{ACTION_LABELS[action.type]}</span>
            <button
              type="button"
              className="icon-button"
              aria-label="Remove action"
              title="Remove action"
              onClick={() => onChange(actions.filter((_, i) => i !== index))}
            >
              <X size={13} aria-hidden />
            </button>
          </div>
          <ActionFields database={database} action={action} onChange={(next) => replace(index, next)} />
        </div>
      ))}
      <label className="action-add">
        Add action
        <select
          value=""
          onChange={(event) => {
            if (event.target.value) onChange([...actions, newAction(event.target.value as Kind, database)]);
          }}
        >
          <option value="">Choose…</option>
          {kinds.map((kind) => (
            <option key={kind} value={kind}>
              {ACTION_LABELS[kind]}
            </option>
          ))}
        </select>
      </label>
    </div>
  );
}

function ActionFields({ database, action, onChange }: { database: DatabaseRecord; action: ActionRecord; onChange: (a: ActionRecord) => void }) {
  const { dbs } = useDatabaseServices();
  switch (action.type) {
    case 'set_property': {
      const properties = settableProperties(database);
      const property = properties.find((p) => p.id === action.propertyId);
      return (
        <>
          <label className="action-field">
            Property to set
            <select
              value={action.propertyId ?? ''}
              onChange={(event) => {
                const next = properties.find((p) => p.id === event.target.value);
                onChange({ ...action, propertyId: next?.id ?? null, value: defaultActionValue(next) });
              }}
            >
              {properties.map((p) => (
                <option key={p.id} value={p.id}>
                  {p.name}
                </option>
              ))}
            </select>
          </label>
          {property && <ValueField property={property} value={action.value} today={toStoredDate(dbs.now())} onChange={(value) => onChange({ ...action, value })} />}
        </>
      );
    }
    case 'notify':
      return (
        <>
          <label className="action-field">
            Notification message
            <input value={action.message} onChange={(event) => onChange({ ...action, message: event.target.value })} />
          </label>
          <p className="action-hint">Goes to your Inbox. Use {'{{Property}}'} to include a value.</p>
        </>
      );
    case 'webhook':
    case 'open_url':
      return (
        <>
          <label className="action-field">
            {action.type === 'webhook' ? 'Webhook URL' : 'Link to open'}
            <input type="url" placeholder="https://" value={action.url} onChange={(event) => onChange({ ...action, url: event.target.value })} />
          </label>
          {action.type === 'webhook' && <p className="action-hint">We POST the page's properties as JSON to this address.</p>}
        </>
      );
    case 'add_row':
      return (
        <>
          <label className="action-field">
            Database
            <select value={action.databaseId} onChange={(event) => onChange({ ...action, databaseId: event.target.value })}>
              {dbs.databases().map((db) => (
                <option key={db.id} value={db.id}>
                  {db.name || 'Untitled'}
                </option>
              ))}
            </select>
          </label>
          <label className="action-field">
            New page title
            <input
              placeholder="Title, e.g. Follow up on {{Name}}"
              value={action.title}
              onChange={(event) => onChange({ ...action, title: event.target.value })}
            />
          </label>
        </>
      );
  }
}

/** The choices of a select-like value field: a stored value and its label. */
type Choice = readonly [string, string, unknown];

function ValueField({
  property,
  value,
  today,
  onChange,
}: {
  property: PropertyRecord;
  value: unknown;
  today: string;
  onChange: (value: unknown) => void;
}) {
  const label = `Value for ${property.name}`;
  const choose = (choices: readonly Choice[], current: string) => (
    <label className="action-field">
      {label}
      <select value={current} onChange={(event) => onChange(choices.find(([key]) => key === event.target.value)?.[2] ?? null)}>
        {choices.map(([key, text]) => (
          <option key={key} value={key}>
            {text}
          </option>
        ))}
      </select>
    </label>
  );
  switch (property.type) {
    case 'checkbox':
      return choose(
        [
          ['true', 'Checked', true],
          ['false', 'Unchecked', false],
          ['toggle', 'Toggle', 'toggle'],
        ],
        value === 'toggle' ? 'toggle' : value === false ? 'false' : 'true',
      );
    case 'select':
    case 'status':
    case 'multi_select': {
      const multi = property.type === 'multi_select';
      const options = property.options ?? [];
      const chosen = multi ? (Array.isArray(value) ? String(value[0] ?? '') : '') : typeof value === 'string' ? value : '';
      return choose(
        [['', 'Empty', multi ? [] : null], ...options.map((o): Choice => [o.id, o.name, multi ? [o.id] : o.id])],
        chosen,
      );
    }
    case 'date': {
      const start = isDateRecord(value) ? value.start : null;
      const specific = start !== null && start !== '@today' && start !== '@now';
      return (
        <>
          {choose(
            [
              ['@today', 'Today (when it runs)', { start: '@today' }],
              ['@now', 'Now, with time', { start: '@now' }],
              ['specific', 'A specific date', { start: today }],
              ['', 'Empty', null],
            ],
            start === null ? '' : specific ? 'specific' : start,
          )}
          {specific && (
            <input type="date" aria-label={`${label}: date`} value={start.slice(0, 10)} onChange={(event) => event.target.value && onChange({ start: event.target.value })} />
          )}
        </>
      );
    }
    case 'person':
      return choose(
        [
          ['me', 'The person who triggered it', ['@me']],
          ['', 'Empty', null],
        ],
        Array.isArray(value) && value.includes('@me') ? 'me' : '',
      );
    case 'number':
      return (
        <label className="action-field">
          {label}
          <input
            placeholder="5, or +1 to add"
            defaultValue={value === null || value === undefined ? '' : String(value)}
            onChange={(event) => onChange(numberActionValue(event.target.value))}
          />
        </label>
      );
    default:
      return (
        <label className="action-field">
          {label}
          <input value={typeof value === 'string' ? value : ''} onChange={(event) => onChange(event.target.value)} />
        </label>
      );
  }
}
