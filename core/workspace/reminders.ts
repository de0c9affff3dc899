import type * as Y from 'yjs';
import type { Reminder, ReminderInput, ReminderSource } from './records';

// A reminder set for a moment this long ago still fires: the page watcher hands it over late.
const ARRIVAL_GRACE_MS = 60_000;

/**
 * Brings one page's stored reminders of one source in line with the incoming ones, inside the
 * caller's transaction; a reminder keeps its firing only while its time is unchanged. One that
 * arrives (or moves) to a moment already past is stored as fired, so copied pages do not set
 * off every reminder they carry at once.
 */
export function writeReminders(
  stored: Y.Map<Reminder>,
  pageId: string,
  incoming: readonly ReminderInput[],
  source: ReminderSource,
  now: number,
): void {
  const kept = new Set(incoming.map((reminder) => reminder.id));
  const dropped = [...stored.entries()].filter(
    ([id, reminder]) => reminder.pageId === pageId && (reminder.source ?? 'content') === source && !kept.has(id),
  );
  for (const [id] of dropped) stored.delete(id);
  for (const { id, at, label } of incoming) {
    const old = stored.get(id);
    const unchanged = old !== undefined && old.at === at;
    const firedAt = unchanged ? (old.firedAt ?? null) : at < now - ARRIVAL_GRACE_MS ? now : null;
    const record: Reminder =
      source === 'content' ? { id, at, label, pageId, firedAt } : { id, at, label, pageId, firedAt, source };
    if (!old || JSON.stringify(old) !== JSON.stringify(record)) stored.set(id, record);
  }
}

/** The reminders of the given pages, so they can go with them. */
export function remindersOf(stored: Y.Map<Reminder>, pageIds: ReadonlySet<string>): string[] {
  return [...stored.entries()].filter(([, reminder]) => pageIds.has(reminder.pageId)).map(([id]) => id);
}
