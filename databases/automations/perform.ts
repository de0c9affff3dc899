import { isComputed, resolveDynamic, type ActionRecord, type DatabaseRecord } from '../schema';
import { normaliseLink, type RowRecord } from '../values';
import type { AutomationHost } from './AutomationHost';
import { substitute, webhookPayload } from './substitute';

const STEP = /^[+-]\d/;

function hostOf(url: string): string {
  try {
    return new URL(url).host || 'the URL';
  } catch {
    return 'the URL';
  }
}

function resolvedValue(host: AutomationHost, database: DatabaseRecord, row: RowRecord, propertyId: string, value: unknown): unknown {
  const property = database.properties.find((p) => p.id === propertyId);
  const current = row.values[propertyId];
  if (property?.type === 'checkbox' && value === 'toggle') return current !== true;
  if (property?.type === 'number' && typeof value === 'string' && STEP.test(value)) {
    const step = Number(value);
    const base = typeof current === 'number' ? current : 0;
    return Number.isNaN(step) ? current : base + step;
  }
  return resolveDynamic(property, value, host.now(), host.actor);
}

function performOne(host: AutomationHost, database: DatabaseRecord, row: RowRecord, action: ActionRecord, isAutomation: boolean): void {
  const computer = host.computer();
  switch (action.type) {
    case 'set_property': {
      const property = database.properties.find((p) => p.id === action.propertyId);
      if (!property || isComputed(property)) return;
      host.setValue(row.id, property.id, resolvedValue(host, database, row, property.id, action.value), { fromAutomation: isAutomation });
      return;
    }
    case 'notify': {
      const text = substitute(action.message || `${row.title || 'Untitled'} changed`, database, row, computer);
      host.notify(row.id, text);
      host.effects.toast?.(text);
      return;
    }
    case 'webhook': {
      const send = host.effects.webhook;
      if (!send) return;
      const payload = webhookPayload(isAutomation ? 'automation' : 'button', database, row, computer, host.effects.pageUrl?.(row.id) ?? '', host.now());
      const failed = () => host.effects.toast?.(`Webhook to ${hostOf(action.url)} failed`);
      try {
        send(action.url, payload).catch(failed);
      } catch {
        failed();
      }
      return;
    }
    case 'open_url': {
      if (isAutomation) return;
      // Only web, mail and phone links leave the application, whatever the values put in.
      const url = normaliseLink(substitute(action.url, database, row, computer, encodeURIComponent));
      if (url) host.effects.openUrl?.(url);
      return;
    }
    case 'add_row':
      if (host.database(action.databaseId)) host.addRow(action.databaseId, { title: substitute(action.title, database, row, computer), silent: isAutomation });
      return;
    default: {
      const never: never = action;
      return never;
    }
  }
}

/** Runs actions in order on a row, reading it again before each; stops when the row is gone. */
export function perform(host: AutomationHost, database: DatabaseRecord, rowId: string, actions: readonly ActionRecord[], isAutomation: boolean): void {
  for (const action of actions) {
    const row = host.row(rowId);
    const current = host.database(database.id) ?? database;
    if (!row) return;
    performOne(host, current, row, action, isAutomation);
  }
}
