import { afterAll, bench, describe } from 'vitest';
import { FormulaComputer } from '../databases/formulas';
import { aggregate, groupRows, matchesFilter, queryView, TextRanks, viewValues } from '../databases/query';
import type { FilterGroup, ViewRecord } from '../databases/schema';
import { openStore } from '../databases/store/testing';
import { compareText, compareValues, type ComputedValue, type PropertyRecord, type RowRecord } from '../databases/values';

// The headline query: filters with an "or" group, a text and a number sort, a grouping with a
// sub-grouping, three formula columns, a rollup and footer calculations, over 100,000 rows.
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
  const values = viewValues(computer);
  const footer = Object.entries(world.view.calcs).map(([id, fn]) => {
    const property = db.properties.find((p) => p.id === id)!;
    return aggregate(fn, result.rows.map((r) => values.value(r, property))).display;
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

/** A hand-written floor: the same filter, sorts and footer sum over values already at hand in plain arrays. */
function floor(world: World) {
  const { store } = world;
  const db = store.database(world.tasks.id)!;
  const values = viewValues(store.computer());
  const prop = (name: string) => db.properties.find((p) => p.name === name)!;
  const [label, priority, score, done, load] = ['Label', 'Priority', 'Score', 'Done', 'Load'].map(prop) as PropertyRecord[];
  const high = priority!.options![0]!.id;
  const rows = store.rows(world.tasks.id);
  const labels = rows.map((r) => String(values.value(r, label!)).toLowerCase());
  const scores = rows.map((r) => r.values[score!.id] as number);
  return () => {
    const kept: number[] = [];
    for (let i = 0; i < rows.length; i++) {
      const row = rows[i]!;
      if (labels[i]!.includes('task') && (row.values[priority!.id] === high || scores[i]! >= 50) && row.values[done!.id] !== true) kept.push(i);
    }
    const titles = kept.map((i) => rows[i]!.title);
    const order = kept.map((_, k) => k).sort((a, b) => (titles[a]! < titles[b]! ? -1 : titles[a]! > titles[b]! ? 1 : scores[kept[b]!]! - scores[kept[a]!]!));
    let sum = 0;
    for (const k of order) sum += values.value(rows[kept[k]!]!, load!) as number;
    return sum;
  };
}

function time<T>(work: () => T): [number, T] {
  const start = performance.now();
  const result = work();
  return [performance.now() - start, result];
}

const figures: string[] = [];
let measured = false;

describe('the view query', () => {
  bench(`headline query over ${ROWS} rows`, () => {
    if (measured) return;
    measured = true;
    try {
      measure();
    } catch (error) {
      // The bench runner keeps errors to itself; a failed measurement must show.
      console.error(error);
      throw error;
    }
  }, { iterations: 1, warmupIterations: 0, time: 0 });
});

function measure(): void {
  {
    const small = workspace(NAIVE_ROWS);
    const [naiveMs, naiveResult] = time(() => naive(small));
    const [engineSmallMs, engineSmall] = time(() => run(small, small.store.computer(), new TextRanks()));
    if (JSON.stringify(naiveResult.footer) !== JSON.stringify(engineSmall.footer)) throw new Error(`The naive query disagrees with the engine: ${JSON.stringify([naiveResult, engineSmall])}`);
    figures.push(`${NAIVE_ROWS} rows: naive ${naiveMs.toFixed(0)} ms, engine cold ${engineSmallMs.toFixed(1)} ms (${(naiveMs / engineSmallMs).toFixed(0)}× faster)`);

    const [setupMs, world] = time(() => workspace(ROWS));
    figures.push(`${ROWS} rows built in ${(setupMs / 1000).toFixed(1)} s`);
    const ranks = new TextRanks();
    const [coldMs, cold] = time(() => run(world, world.store.computer(), ranks));
    const warmRuns = Array.from({ length: 5 }, () => time(() => run(world, world.store.computer(), ranks))[0]);
    const warmMs = Math.min(...warmRuns);
    const [freshRanksMs] = time(() => run(world, world.store.computer(), new TextRanks()));
    const floorRun = floor(world);
    const floorMs = Math.min(...Array.from({ length: 5 }, () => time(floorRun)[0]));
    world.workspace.createPage({ title: 'An unrelated page' });
    const [editMs] = time(() => run(world, world.store.computer(), ranks));
    figures.push(
      `cold (new computer, no ranks): ${coldMs.toFixed(0)} ms; warm (same computer): ${warmMs.toFixed(1)} ms; ` +
        `warm without kept ranks: ${freshRanksMs.toFixed(0)} ms; after an unrelated edit: ${editMs.toFixed(0)} ms`,
    );
    figures.push(`  ${cold.count} rows pass, ${cold.groups} groups, footer ${cold.footer.join(' | ')}`);
    figures.push(`  warm vs cold: ${(coldMs / warmMs).toFixed(1)}× faster; naive per row vs warm per row: ${((naiveMs / NAIVE_ROWS) / (warmMs / ROWS)).toFixed(0)}×`);
    figures.push(`  hand-written floor (values at hand, code-unit text order): ${floorMs.toFixed(1)} ms; warm is ${(warmMs / floorMs).toFixed(1)}× the floor`);
  }
}

afterAll(() => {
  for (const line of figures) console.log(line);
});
