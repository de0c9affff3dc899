import { FormulaComputer } from '../databases/formulas';
import { aggregate, filterPositions, groupOfRows, groupPositions, groupRows, matchesFilter, queryView, sortPositions, tableOf, TextRanks, valuesOf, viewValues } from '../databases/query';
import type { FilterGroup, ViewRecord } from '../databases/schema';
import { openStore } from '../databases/store/testing';
import { compareText, compareValues, type ComputedValue, type PropertyRecord, type RowRecord } from '../databases/values';

// The headline query: filters with an "or" group, a text and a number sort, a grouping with a
// sub-grouping, three formula columns, a rollup and footer calculations, over 100,000 rows.
// Run bundled by queryView.bench.mjs, as the application runs it.
const ROWS = 100_000;
const NAIVE_ROWS = 1_000;

function workspace(rows: number) {
  const { doc, store, workspace } = openStore();
  const stubs = store.create({ parentId: null, inline: false, name: 'Stubs', blankRows: 0 });
  const weight = store.addProperty(stubs.id, { type: 'number', name: 'Weight' });
  const tasks = store.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
  const add = (type: PropertyRecord['type'], name: string, config?: Partial<PropertyRecord>) => store.addProperty(tasks.id, { type, name, config });
  const due = add('date', 'Due');
  const links = add('relation', 'Links', { relation: { databaseId: stubs.id, relatedPropertyId: null, limit: 'none' } });
  const priority = add('select', 'Priority');
  const stage = add('select', 'Stage');
  const score = add('number', 'Score');
  const done = add('checkbox', 'Done');
  const label = add('formula', 'Label', {
    formula: { expression: 'if(test(prop("Name"), "^Task \\\\d+$"), replace(prop("Name"), "(\\\\d+)", "#$1"), upper(prop("Name")))' },
  });
  const days = add('formula', 'Days', { formula: { expression: 'dateBetween(dateAdd(prop("Due"), 2, "weeks"), now(), "days")' } });
  const load = add('formula', 'Load', { formula: { expression: 'prop("Links").map(current.prop("Weight") * 2).sum()' } });
  const total = add('rollup', 'Total', { rollup: { relationPropertyId: links.id, targetPropertyId: weight.id, fn: 'sum' } });
  const [high, , low] = ['High', 'Medium', 'Low'].map((n) => store.addOption(tasks.id, priority.id, n));
  const stages = ['Idea', 'Doing', 'Review', 'Shipped'].map((n) => store.addOption(tasks.id, stage.id, n));
  doc.transact(() => {
    const stubIds = Array.from({ length: 50 }, (_, i) => store.addRow(stubs.id, { title: `Stub ${i}`, values: { [weight.id]: i }, silent: true }));
    for (let i = 0; i < rows; i++) {
      store.addRow(tasks.id, {
        silent: true,
        title: i % 3 === 0 ? `task ${(i * 7919) % rows} (draft)` : `Task ${(i * 7919) % rows}`,
        values: {
          [due.id]: { start: `2026-03-${String(1 + (i % 28)).padStart(2, '0')}` },
          [links.id]: [stubIds[i % 50], stubIds[(i * 7) % 50], stubIds[(i * 13) % 50]],
          [priority.id]: [high, undefined, low][i % 3]?.id,
          [stage.id]: stages[i % 4]!.id,
          [score.id]: (i * 37) % 100,
          [done.id]: i % 5 === 0,
        },
      });
    }
  });
  const filter: FilterGroup = {
    kind: 'group', id: 'root', op: 'and', items: [
      { kind: 'rule', id: 'r1', propertyId: label.id, operator: 'contains', value: 'task' },
      { kind: 'group', id: 'g', op: 'or', items: [
        { kind: 'rule', id: 'r2', propertyId: priority.id, operator: 'is', value: [high!.id] },
        { kind: 'rule', id: 'r3', propertyId: score.id, operator: 'gte', value: 50 },
      ] },
      { kind: 'rule', id: 'r4', propertyId: done.id, operator: 'is_not_checked' },
    ],
  };
  const view: ViewRecord = {
    ...store.database(tasks.id)!.views[0]!,
    filter,
    sorts: [{ propertyId: 'title', direction: 'asc' }, { propertyId: score.id, direction: 'desc' }],
    groupBy: { propertyId: priority.id },
    subGroupBy: { propertyId: stage.id },
    calcs: { [load.id]: 'sum', [score.id]: 'average', [total.id]: 'max', [days.id]: 'min', [done.id]: 'percent_checked' },
  };
  return { store, workspace, tasks, view, stubs };
}

type World = ReturnType<typeof workspace>;

/** The query as a view runs it: the engine's query, then one calculation per footer column. */
function run(world: World, computer: FormulaComputer, ranks: TextRanks) {
  const db = world.store.database(world.tasks.id)!;
  const result = queryView(db, world.view, world.store.rows(world.tasks.id), computer, { ranks });
  const footer = Object.entries(world.view.calcs).map(([id, fn]) => {
    const property = db.properties.find((p) => p.id === id)!;
    return aggregate(fn, valuesOf(computer, result.rows, property)).display;
  });
  return { count: result.rows.length, groups: result.groups?.length, footer };
}

/** The same query written naively: every value computed afresh wherever it is needed, comparisons included. */
function naive(world: World) {
  const { store } = world;
  const db = store.database(world.tasks.id)!;
  const fresh = () => new FormulaComputer(store, (fn, values) => aggregate(fn, values).value);
  const value = (row: RowRecord, property: PropertyRecord): ComputedValue => fresh().value(row, property);
  const computer = { value, now: store.now() };
  const rows = store.rows(world.tasks.id).filter((row) => matchesFilter(db, row, world.view.filter, { computer, me: 'me' }));
  const sortProps = world.view.sorts.map((s) => ({ p: db.properties.find((x) => x.id === s.propertyId)!, sign: s.direction === 'desc' ? -1 : 1 }));
  rows.sort((a, b) => {
    for (const { p, sign } of sortProps) {
      const [x, y] = [value(a, p), value(b, p)];
      const c = compareValues(x, y) ?? compareText(String(x), String(y));
      if (c !== 0) return c * sign;
    }
    return 0;
  });
  const groups = groupRows(db, rows, world.view.groupBy!, computer).map((g) => groupRows(db, g.rows, world.view.subGroupBy!, computer));
  const footer = Object.entries(world.view.calcs).map(([id, fn]) => aggregate(fn, rows.map((r) => value(r, db.properties.find((p) => p.id === id)!))).display);
  return { count: rows.length, groups: groups.length, footer };
}

/**
 * A hand-written floor: the same filter, sorts, groups and footer over every value already at
 * hand in plain and typed arrays (texts lower-cased, titles ranked in code-unit order), as
 * one function written for this one view would do it.
 */
function floor(world: World) {
  const { store } = world;
  const db = store.database(world.tasks.id)!;
  const values = viewValues(store.computer());
  const prop = (name: string) => db.properties.find((p) => p.name === name)!;
  const [label, priority, stage, score, done, load, total, days] = ['Label', 'Priority', 'Stage', 'Score', 'Done', 'Load', 'Total', 'Days'].map(prop) as PropertyRecord[];
  const rows = store.rows(world.tasks.id);
  const n = rows.length;
  const optionIndex = (p: PropertyRecord) => new Int8Array(rows.map((r) => p.options!.findIndex((o) => o.id === r.values[p.id])));
  const priorities = optionIndex(priority!);
  const stages = optionIndex(stage!);
  const labels = rows.map((r) => String(values.value(r, label!)).toLowerCase());
  const numbers = (p: PropertyRecord) => new Float64Array(rows.map((r) => values.value(r, p) as number));
  const [scores, loads, totals, dayCounts] = [score!, load!, total!, days!].map(numbers) as Float64Array[];
  const dones = new Uint8Array(rows.map((r) => (r.values[done!.id] === true ? 1 : 0)));
  const byTitle = rows.map((_, i) => i).sort((a, b) => (rows[a]!.title < rows[b]!.title ? -1 : rows[a]!.title > rows[b]!.title ? 1 : 0));
  const titleRanks = new Float64Array(n);
  byTitle.forEach((i, rank) => (titleRanks[i] = rank));
  return () => {
    const kept: number[] = [];
    for (let i = 0; i < n; i++) if (labels[i]!.includes('task') && (priorities[i] === 0 || scores![i]! >= 50) && dones[i] === 0) kept.push(i);
    kept.sort((a, b) => titleRanks[a]! - titleRanks[b]! || scores![b]! - scores![a]! || a - b);
    const groups = Array.from({ length: 4 }, () => Array.from({ length: 5 }, () => [] as RowRecord[]));
    let [load, score, total, least, checked] = [0, 0, -Infinity, Infinity, 0];
    for (const i of kept) {
      groups[priorities[i]! + 1]![stages[i]! + 1]!.push(rows[i]!);
      load += loads![i]!;
      score += scores![i]!;
      total = Math.max(total, totals![i]!);
      least = Math.min(least, dayCounts![i]!);
      checked += dones[i]!;
    }
    return [groups, load, score / kept.length, total, least, checked / kept.length];
  };
}

function time<T>(work: () => T): [number, T] {
  const start = performance.now();
  const result = work();
  return [performance.now() - start, result];
}

const fastest = (runs: number, work: () => unknown): number => Math.min(...Array.from({ length: runs }, () => time(work)[0]));

/** The warm query's steps one by one, as queryView and the footer take them, each timed on its own. */
function phases(world: World, ranks: TextRanks): string {
  const db = world.store.database(world.tasks.id)!;
  const computer = world.store.computer();
  const table = tableOf(computer, world.store.rows(world.tasks.id));
  const { view } = world;
  let kept = filterPositions(db, table, view.filter, 'me');
  let sorted = sortPositions(db, table, kept, view.sorts, ranks);
  const { rows } = queryView(db, view, table.rows, computer, { ranks });
  const calcs = Object.entries(view.calcs).map(([id, fn]) => [db.properties.find((p) => p.id === id)!, fn] as const);
  const ms = {
    filter: fastest(5, () => (kept = filterPositions(db, table, view.filter, 'me'))),
    sort: fastest(5, () => (sorted = sortPositions(db, table, kept, view.sorts, ranks))),
    group: fastest(5, () =>
      groupPositions(db, table, sorted, view.groupBy!).map((g) => ({
        ...groupOfRows(table, g),
        subgroups: groupPositions(db, table, g.positions, view.subGroupBy!).map((s) => groupOfRows(table, s)),
      })),
    ),
    calculations: fastest(5, () => calcs.map(([p, fn]) => aggregate(fn, valuesOf(computer, rows, p)))),
  };
  return Object.entries(ms).map(([phase, t]) => `${phase} ${t.toFixed(1)} ms`).join(', ');
}

/** Runs the headline query cold, warm and after an unrelated edit, beside the naive query and the floor. */
export function measureQuery(): string[] {
  const figures: string[] = [];
  const small = workspace(NAIVE_ROWS);
  const [naiveMs, naiveResult] = time(() => naive(small));
  const [engineSmallMs, engineSmall] = time(() => run(small, small.store.computer(), new TextRanks()));
  if (JSON.stringify(naiveResult.footer) !== JSON.stringify(engineSmall.footer)) throw new Error(`The naive query disagrees with the engine: ${JSON.stringify([naiveResult, engineSmall])}`);
  figures.push(`${NAIVE_ROWS} rows: naive ${naiveMs.toFixed(0)} ms, engine cold ${engineSmallMs.toFixed(1)} ms (${(naiveMs / engineSmallMs).toFixed(0)}× faster)`);

  const [setupMs, world] = time(() => workspace(ROWS));
  figures.push(`${ROWS} rows built in ${(setupMs / 1000).toFixed(1)} s`);
  const ranks = new TextRanks();
  const [coldMs, cold] = time(() => run(world, world.store.computer(), ranks));
  const warmMs = fastest(5, () => run(world, world.store.computer(), ranks));
  const [freshRanksMs] = time(() => run(world, world.store.computer(), new TextRanks()));
  const warmPhases = phases(world, ranks);
  const floorMs = fastest(5, floor(world));
  world.workspace.createPage({ title: 'An unrelated page' });
  const [editMs] = time(() => run(world, world.store.computer(), ranks));
  // Once more, with the formula and rollup columns read on their own first, to tell their share.
  world.workspace.createPage({ title: 'Another unrelated page' });
  const computed = world.store.database(world.tasks.id)!.properties.filter((p) => p.type === 'formula' || p.type === 'rollup');
  const each = computed.map((p) => [p.name, time(() => valuesOf(world.store.computer(), world.store.rows(world.tasks.id), p))[0]] as const);
  const formulasMs = each.reduce((total, [, ms]) => total + ms, 0);
  const [restMs] = time(() => run(world, world.store.computer(), ranks));
  figures.push(
    `cold (new computer, no ranks): ${coldMs.toFixed(0)} ms; warm (same computer): ${warmMs.toFixed(1)} ms; ` +
      `warm without kept ranks: ${freshRanksMs.toFixed(0)} ms; after an unrelated edit: ${editMs.toFixed(0)} ms`,
  );
  figures.push(`  warm, step by step: ${warmPhases}`);
  figures.push(
    `  after another unrelated edit: formulas and rollup of every row ${formulasMs.toFixed(0)} ms ` +
      `(${each.map(([name, ms]) => `${name} ${ms.toFixed(0)}`).join(', ')}), then the query ${restMs.toFixed(0)} ms`,
  );
  figures.push(`  ${cold.count} rows pass, ${cold.groups} groups, footer ${cold.footer.join(' | ')}`);
  figures.push(`  warm vs cold: ${(coldMs / warmMs).toFixed(1)}× faster; naive per row vs warm per row: ${((naiveMs / NAIVE_ROWS) / (warmMs / ROWS)).toFixed(0)}×`);
  figures.push(`  hand-written floor (values at hand, code-unit text order): ${floorMs.toFixed(1)} ms; warm is ${(warmMs / floorMs).toFixed(1)}× the floor`);
  return figures;
}
