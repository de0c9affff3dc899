import { afterAll, bench, describe } from 'vitest';
import { chartData, chartSettings, verticalLayout } from '../databases/layouts';
import { openStore } from '../databases/store/testing';

// A chart of 10,000 rows in 50 categories, stacked by a four-way split, summing a number:
// the redraw after one value changes, against a floor that sums plain arrays at hand.
const ROWS = 10_000;

function world() {
  const { doc, store } = openStore();
  const db = store.create({ parentId: null, inline: false, name: 'Sales', blankRows: 0 });
  const region = store.addProperty(db.id, { type: 'select', name: 'Region' });
  const kind = store.addProperty(db.id, { type: 'select', name: 'Kind' });
  const amount = store.addProperty(db.id, { type: 'number', name: 'Amount' });
  const regions = Array.from({ length: 50 }, (_, i) => store.addOption(db.id, region.id, `Region ${i}`).id);
  const kinds = ['A', 'B', 'C', 'D'].map((n) => store.addOption(db.id, kind.id, n).id);
  const ids: string[] = [];
  doc.transact(() => {
    for (let i = 0; i < ROWS; i++) {
      ids.push(store.addRow(db.id, { silent: true, title: `Sale ${i}`, values: { [region.id]: regions[(i * 7) % 50], [kind.id]: kinds[i % 4], [amount.id]: (i * 37) % 100 } }));
    }
  });
  const settings = chartSettings({ chart: { xProperty: region.id, groupProperty: kind.id, y: { fn: 'sum', propertyId: amount.id }, sort: 'y_desc' } });
  return { store, db, ids, amount, region, kind, regions, kinds, settings };
}

function time(work: () => unknown): number {
  const start = performance.now();
  work();
  return performance.now() - start;
}

const best = (runs: number, work: () => unknown) => Math.min(...Array.from({ length: runs }, () => time(work)));

const figures: string[] = [];
let measured = false;

describe('chart redraw', () => {
  bench(`${ROWS} rows in 50 categories`, () => {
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
  const w = world();
  let n = 0;
  const redraw = () => {
    w.store.setValue(w.ids[n++ % ROWS]!, w.amount.id, n % 100);
    const data = chartData(w.store.database(w.db.id)!, w.settings, w.store.rows(w.db.id), w.store.computer());
    return verticalLayout(data, w.settings, 900);
  };
  redraw();
  const chartMs = best(7, redraw);
  const rows = w.store.rows(w.db.id);
  const region = new Map(w.regions.map((id, i) => [id, i]));
  const kind = new Map(w.kinds.map((id, i) => [id, i]));
  const cat = rows.map((r) => region.get(r.values[w.region.id] as string) ?? 0);
  const ser = rows.map((r) => kind.get(r.values[w.kind.id] as string) ?? 0);
  const amounts = rows.map((r) => r.values[w.amount.id] as number);
  const floor = () => {
    const sums = new Float64Array(50 * 4);
    for (let i = 0; i < amounts.length; i++) sums[cat[i]! * 4 + ser[i]!]! += amounts[i]!;
    return sums;
  };
  const floorMs = best(7, floor);
  figures.push(`chart redraw after one value change: ${chartMs.toFixed(1)} ms (a frame is 16.7 ms)`);
  figures.push(`  hand-written floor (sums over arrays at hand): ${floorMs.toFixed(2)} ms; the redraw is ${(chartMs / floorMs).toFixed(0)}× the floor`);
}

afterAll(() => {
  for (const line of figures) console.log(line);
});
