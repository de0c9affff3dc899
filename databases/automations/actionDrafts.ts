import { newId } from '../../core/ids';
import { filterKind } from '../query';
import { isComputed } from '../schema/propertyTypes';
import type { ActionRecord, AutomationRecord, DatabaseRecord, Trigger } from '../schema';
import type { PropertyRecord } from '../values';

/** The kinds of action, with the label each is offered under. */
export const ACTION_LABELS: Readonly<Record<ActionRecord['type'], string>> = {
  set_property: 'Set a property',
  notify: 'Send a notification',
  webhook: 'Send a webhook',
  open_url: 'Open a link',
  add_row: 'Add a page to a database',
};

/** The properties a set_property action may write: stored, not the title, a unique id, a relation or files. */
export function settableProperties(database: DatabaseRecord): PropertyRecord[] {
  return database.properties.filter(
    (p) => !isComputed(p) && p.type !== 'title' && p.type !== 'unique_id' && p.type !== 'relation' && p.type !== 'files',
  );
}

/** The value a set_property action starts with for a property. */
export function defaultActionValue(property: PropertyRecord | undefined): unknown {
  if (!property) return null;
  const first = property.options?.[0]?.id ?? null;
  switch (property.type) {
    case 'checkbox':
      return true;
    case 'date':
      return { start: '@today' };
    case 'person':
      return ['@me'];
    case 'select':
    case 'status':
      return first;
    case 'multi_select':
      return first === null ? [] : [first];
    case 'number':
      return 0;
    default:
      return '';
  }
}

/** A new action of a kind, with the fields it starts with. */
export function newAction(type: ActionRecord['type'], database: DatabaseRecord): ActionRecord {
  switch (type) {
    case 'set_property': {
      // Only a property the "Property to set" select offers, so the editor can show what is chosen.
      const property = settableProperties(database)[0];
      return { type, propertyId: property?.id ?? null, value: defaultActionValue(property) };
    }
    case 'notify':
      return { type, message: '{{Name}} was updated' };
    case 'webhook':
    case 'open_url':
      return { type, url: '' };
    case 'add_row':
      return { type, databaseId: database.id, title: '' };
  }
}

/**
 * What a number action's field holds: text starting with "+" or "-" stays text (it adds to the
 * current number when run), blank is no value, anything else is read as a number.
 */
export function numberActionValue(text: string): unknown {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  if (/^[+-]/.test(trimmed)) return trimmed;
  const n = Number(trimmed);
  return Number.isFinite(n) ? n : trimmed;
}

/** A new automation, stored only once it is saved. */
export function newAutomation(): AutomationRecord {
  return { id: newId('automation'), name: 'New automation', enabled: true, trigger: { type: 'row_added' }, actions: [] };
}

const NOT_TRIGGERS = new Set(['formula', 'rollup', 'created_time', 'created_by', 'last_edited_time', 'last_edited_by', 'button', 'unique_id']);

/** The properties whose changes can start an automation. */
export function triggerProperties(database: DatabaseRecord): PropertyRecord[] {
  return database.properties.filter((p) => !NOT_TRIGGERS.has(p.type));
}

/** One choice of the condition select: its label and the `to` it stores. */
export interface ConditionChoice {
  readonly label: string;
  readonly to: Extract<Trigger, { type: 'property_changed' }>['to'];
}

/** The conditions a property trigger can wait for; none when the property's values cannot be filtered. */
export function conditionChoices(database: DatabaseRecord, property: PropertyRecord): ConditionChoice[] {
  const kind = filterKind(database, property);
  if (kind === 'none') return [];
  const anything: ConditionChoice = { label: 'to anything', to: null };
  const options = property.options ?? [];
  switch (property.type) {
    case 'select':
    case 'status':
      return [anything, ...options.map((o) => ({ label: `to ${o.name}`, to: { operator: 'is', value: [o.id] } }))];
    case 'multi_select':
      return [anything, ...options.map((o) => ({ label: `to include ${o.name}`, to: { operator: 'contains', value: [o.id] } }))];
    default:
      if (kind === 'checkbox') {
        return [anything, { label: 'to checked', to: { operator: 'is_checked' } }, { label: 'to unchecked', to: { operator: 'is_not_checked' } }];
      }
      return [anything, { label: 'to a value', to: { operator: 'is_not_empty' } }, { label: 'to empty', to: { operator: 'is_empty' } }];
  }
}
