import { describe, expect, it } from 'vitest';
import { IMPOSSIBLE, queryView, valueForGroup, type Group } from '../query';
import type { Grouping } from '../schema';
import { openStore } from '../store/testing';
import { boardLayout, cardDropTarget, columnDropTarget, columnOrderAfterDrop, moveToGroups, type BoardLayout, type RowDropTarget } from './board';

/** A task board grouped by status (and optionally by a select as lanes); rows as [title, status, team]. */
function board(rows: readonly (readonly [string, string | null, string | null])[]) {
  const { store } = openStore();
  const db = store.create({ parentId: null, inline: false, blankRows: 0 });
  const status = store.addProperty(db.id, { type: 'status', name: 'Status' });
  const team = store.addProperty(db.id, { type: 'select', name: 'Team' });
  const option = (name: string) => store.database(db.id)!.properties.find((p) => p.id === status.id)!.options!.find((o) => o.name === name)!.id;
  const teams = new Map<string, string>();
  const ids = new Map<string, string>();
  for (const [title, s, t] of rows) {
    if (t && !teams.has(t)) teams.set(t, store.addOption(db.id, team.id, t).id);
    const values: Record<string, unknown> = {};
    if (s) values[status.id] = option(s);
    if (t) values[team.id] = teams.get(t);
    ids.set(title, store.addRow(db.id, { title, values }));
    // New rows get the first to-do status; a row without one is cleared afterwards.
    if (!s) store.setValue(ids.get(title)!, status.id, null);
  }
  const layout = (groupBy: Partial<Grouping> = {}, lanes = false): [BoardLayout, readonly Group[]] => {
    const database = store.database(db.id)!;
    const view = { ...database.views[0]!, type: 'board' as const, sorts: [], groupBy: { propertyId: status.id, ...groupBy }, subGroupBy: lanes ? { propertyId: team.id } : null };
    const { groups } = queryView(database, view, store.rows(db.id), store.computer());
    return [boardLayout(groups!), groups!];
  };
  // What the shared row drop does with a board target: the group's value, then the manual place.
  const drop = (title: string, from: string, target: RowDropTarget) => {
    const rowId = ids.get(title)!;
    const property = store.database(db.id)!.properties.find((p) => p.id === status.id)!;
    const value = valueForGroup(property, store.rows(db.id).find((r) => r.id === rowId)!.values[status.id], from, target.groupKey);
    if (value !== IMPOSSIBLE) store.setValue(rowId, status.id, value);
    store.moveRow(rowId, target);
  };
  return { layout, drop, option };
}

const columns = (b: BoardLayout, lane = 0) => b.lanes[lane]!.columns.map((c) => [c.group.label, c.rows.map((r) => r.title)]);

describe('board columns', () => {
  it('follows the status groups, with "No Status" only when a row has none', () => {
    const full = board([['a', 'Done', null], ['b', 'Not started', null]]);
    expect(columns(full.layout()[0])).toEqual([['Not started', ['b']], ['In progress', []], ['Done', ['a']]]);
    const missing = board([['a', 'Done', null], ['c', null, null]]);
    expect(columns(missing.layout()[0]).map(([label]) => label)).toEqual(['No Status', 'Not started', 'In progress', 'Done']);
  });

  it('keeps a dragged column order, hidden groups included, and lists hidden groups apart', () => {
    const b = board([['a', 'Done', null]]);
    const [, groups] = b.layout();
    const keys = groups.map((g) => g.key);
    const order = columnOrderAfterDrop(keys, b.option('Done'), b.option('Not started'));
    expect(order).toEqual([b.option('Done'), b.option('Not started'), b.option('In progress')]);
    const [layout] = b.layout({ order, hidden: [b.option('In progress')] });
    expect(columns(layout).map(([label]) => label)).toEqual(['Done', 'Not started']);
    expect(layout.hidden.map((g) => g.label)).toEqual(['In progress']);
    expect(moveToGroups(groups, b.option('Done')).map((g) => g.label)).toEqual(['Not started', 'In progress']);
  });

  it.each([
    ['onto itself', 'x', 'x', ['x', 'y', 'z']],
    ['to the front', 'z', 'x', ['z', 'x', 'y']],
    ['to the back', 'x', 'z', ['y', 'x', 'z']],
    ['an unknown key', 'q', 'x', ['x', 'y', 'z']],
  ] as const)('reorders columns: %s', (_, dragged, target, expected) => {
    expect(columnOrderAfterDrop(['x', 'y', 'z'], dragged, target)).toEqual(expected);
  });

  it('splits into lanes in the order sub-groups are first met, each column holding its own share', () => {
    const b = board([['a', 'In progress', 'Web'], ['b', 'Not started', 'Apps'], ['c', 'Not started', 'Web'], ['d', 'Done', null]]);
    const [layout] = b.layout({}, true);
    // Options come before the no-value group here because the first column holds no row without a team.
    expect(layout.lanes.map((l) => l.label)).toEqual(['Web', 'Apps', 'No Team']);
    expect(columns(layout, 0)).toEqual([['Not started', ['c']], ['In progress', ['a']], ['Done', []]]);
  });
});

describe('dropping cards', () => {
  it('puts a card dropped on the "Done" column after its last card, with the status set', () => {
    const b = board([['a', 'Done', null], ['b', 'Done', null], ['c', 'Not started', null]]);
    const [layout] = b.layout();
    const lane = layout.lanes[0]!;
    const done = lane.columns[2]!;
    b.drop('c', b.option('Not started'), columnDropTarget(done, lane));
    expect(columns(b.layout()[0])).toEqual([['Not started', []], ['In progress', []], ['Done', ['a', 'b', 'c']]]);
  });

  it('places a card before or after the card it is dropped on, also within its own column', () => {
    const b = board([['a', 'Done', null], ['b', 'Done', null], ['c', 'Done', null], ['d', 'In progress', null]]);
    const lane = b.layout()[0].lanes[0]!;
    const done = lane.columns[2]!;
    const [a, bee] = done.rows;
    b.drop('c', b.option('Done'), cardDropTarget(done, lane, a!.id, true));
    expect(columns(b.layout()[0])[2]).toEqual(['Done', ['c', 'a', 'b']]);
    b.drop('d', b.option('In progress'), cardDropTarget(done, lane, a!.id, false));
    expect(columns(b.layout()[0])[2]).toEqual(['Done', ['c', 'a', 'd', 'b']]);
    expect(cardDropTarget(done, lane, bee!.id, false)).toEqual({ groupKey: b.option('Done'), subGroupKey: null, afterId: bee!.id });
    const fresh = b.layout()[0].lanes[0]!;
    expect(columnDropTarget(fresh.columns[1]!, fresh)).toEqual({ groupKey: b.option('In progress'), subGroupKey: null });
  });
});
