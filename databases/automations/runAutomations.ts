import { matchesRule } from '../query';
import { storedKey, type AutomationRecord, type DatabaseRecord } from '../schema';
import type { AutomationHost, RowEvent } from './AutomationHost';
import { perform } from './perform';

function matches(host: AutomationHost, database: DatabaseRecord, automation: AutomationRecord, event: RowEvent): boolean {
  if (!automation.enabled || automation.actions.length === 0) return false;
  const trigger = automation.trigger;
  if (trigger.type === 'row_added') return event.kind === 'added';
  if (event.kind !== 'changed' || event.propertyId !== trigger.propertyId) return false;
  if (storedKey(event.before) === storedKey(event.row.values[event.propertyId])) return false;
  if (!trigger.to) return true;
  const rule = { propertyId: trigger.propertyId, operator: trigger.to.operator, value: trigger.to.value };
  return matchesRule(database, event.row, rule, { computer: host.computer(), me: host.actor });
}

/** Runs the automations of a database that an event triggers; writes made by automations trigger none. */
export function runAutomations(host: AutomationHost, dbId: string, event: RowEvent, fromAutomation = false): void {
  if (fromAutomation) return;
  const database = host.database(dbId);
  if (!database || database.automations.length === 0) return;
  for (const automation of database.automations) {
    if (matches(host, database, automation, event)) perform(host, database, event.row.id, automation.actions, true);
  }
}

/** Runs a button's actions on a row; their writes do trigger automations. */
export function pressButton(host: AutomationHost, rowId: string, propId: string): void {
  const row = host.row(rowId);
  if (!row) throw new Error(`Unknown row ${rowId}`);
  const database = host.database(row.databaseId);
  if (!database) throw new Error(`Unknown database ${row.databaseId}`);
  const property = database.properties.find((p) => p.id === propId);
  if (!property || property.type !== 'button') throw new Error(`Unknown property ${propId}`);
  const actions = (property.button?.actions ?? []) as AutomationRecord['actions'];
  if (actions.length === 0) {
    host.effects.toast?.('This button has no actions yet. Edit the property to add some.');
    return;
  }
  perform(host, database, rowId, actions, false);
}
