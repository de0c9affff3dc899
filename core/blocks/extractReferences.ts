import * as Y from 'yjs';
import type { ReminderInput } from '../workspace';

/** What a page body refers to: pages, date reminders, synced blocks and databases. */
export interface References {
  /** Pages referred to by page blocks and page mentions, each once, in the order first met. */
  readonly links: string[];
  /** One per date mention that carries a reminder, in document order. */
  readonly reminders: ReminderInput[];
  readonly syncedIds: string[];
  readonly databaseIds: string[];
}

const nonEmpty = (value: unknown): value is string => typeof value === 'string' && value !== '';

/** Collects the references of every element, at every depth, in document order. */
export function extractReferences(fragment: Y.XmlFragment): References {
  const links: string[] = [];
  const reminders: ReminderInput[] = [];
  const syncedIds: string[] = [];
  const databaseIds: string[] = [];
  const take = (list: string[], value: unknown): void => {
    if (nonEmpty(value)) list.push(value);
  };
  const visit = (node: Y.XmlElement | Y.XmlFragment): void => {
    for (const child of node.toArray()) {
      if (!(child instanceof Y.XmlElement)) continue;
      const attr = (name: string): unknown => child.getAttribute(name);
      switch (child.nodeName) {
        case 'pageBlock':
          take(links, attr('pageId'));
          break;
        case 'mention':
          if (attr('kind') === 'page') take(links, attr('id'));
          if (attr('kind') === 'date') {
            const at = Number(attr('reminderAt'));
            const id = attr('mentionId');
            const label = attr('label');
            if (Number.isFinite(at) && at > 0 && nonEmpty(id)) {
              reminders.push({ id, at, label: label === null || label === undefined ? 'Reminder' : String(label) });
            }
          }
          break;
        case 'database':
          take(databaseIds, attr('databaseId'));
          break;
        case 'syncedBlock':
          take(syncedIds, attr('syncedId'));
          break;
      }
      visit(child);
    }
  };
  visit(fragment);
  const unique = (list: string[]) => [...new Set(list)];
  return { links: unique(links), reminders, syncedIds: unique(syncedIds), databaseIds: unique(databaseIds) };
}
