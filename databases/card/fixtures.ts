import type { ViewLayout } from '../schema';
import { openStore } from '../store/testing';

/**
 * A task database for layout tests: a select "Team" (options as given) and a date "Due", rows
 * as [title, team or null, due or null], and its first view turned to a layout.
 */
export function taskDatabase(layout: ViewLayout, rows: readonly (readonly [string, string | null, string | null])[], teams: readonly string[] = ['Red', 'Blue']) {
  const opened = openStore();
  const { store } = opened;
  const db = store.create({ parentId: null, inline: false, blankRows: 0 });
  const team = store.addProperty(db.id, { type: 'select', name: 'Team' });
  const due = store.addProperty(db.id, { type: 'date', name: 'Due' });
  const teamIds = new Map(teams.map((name) => [name, store.addOption(db.id, team.id, name).id]));
  const ids = new Map<string, string>();
  for (const [title, t, d] of rows) {
    const values: Record<string, unknown> = {};
    if (t) values[team.id] = teamIds.get(t);
    if (d) values[due.id] = { start: d };
    ids.set(title, store.addRow(db.id, { title, values }));
  }
  const view = store.database(db.id)!.views[0]!;
  store.changeViewType(db.id, view.id, layout);
  return { ...opened, db, viewId: view.id, team, due, teamIds, ids, teamOf: (title: string) => [...teamIds].find(([, id]) => id === store.row(ids.get(title)!)!.values[team.id])?.[0] ?? null };
}

/** Many rows, for checking that long layouts draw only what is near the screen. */
export function manyRows(n: number, team: (i: number) => string | null = () => null): [string, string | null, string | null][] {
  return Array.from({ length: n }, (_, i) => [`Row ${i}`, team(i), null]);
}
