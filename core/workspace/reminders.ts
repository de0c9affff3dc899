import type * as Y from 'yjs';
import type { Reminder, ReminderInput, ReminderSource } from './records';

/**
 * Brings one page's stored reminders of one source in line with the incoming ones, inside the
 * caller's transaction; a reminder keeps its firing only while its time is unchanged.
 */
export function writeReminders(
  stored: Y.Map<Reminder>,
  pageId: string,
  incoming: readonly ReminderInput[],
  source: ReminderSource,
): void {
  const kept = new Set(incoming.map((reminder) => reminder.id));
  const dropped = [...stored.entries()].filter(
    ([id, reminder]) => reminder.pageId === pageId && (reminder.source ?? 'content') === source && !kept.has(id),
  );
  for (const [id] of dropped) stored.delete(id);
  for (const { id, at, label } of incoming) {
    const old = stored.get(id);
    const firedAt = old && old.at === at ? (old.firedAt ?? null) : null;
    const record: Reminder =
      source === 'content' ? { id, at, label, pageId, firedAt } : { id, at, label, pageId, firedAt, source };
    if (!old || JSON.stringify(old) !== JSON.stringify(record)) stored.set(id, record);
  }
}

/** The reminders of the given pages, so they can go with them. */
export function remindersOf(stored: Y.Map<Reminder>, pageIds: ReadonlySet<string>): string[] {
  return [...stored.entries()].filter(([, reminder]) => pageIds.has(reminder.pageId)).map(([id]) => id);
}
