import { afterAll, bench, describe } from 'vitest';
import * as Y from 'yjs';
import { openStore } from '../databases/store/testing';

// One database of 100,000 rows; each figure is printed next to a floor measured in the same run.
const ROWS = 100_000;
const OPS = 2_000;

const { doc, store, workspace } = openStore();
const db = store.create({ parentId: null, inline: false, blankRows: 0 });
const text = store.addProperty(db.id, { type: 'text', name: 'Notes' });
const amount = store.addProperty(db.id, { type: 'number', name: 'Amount' });
const t0 = performance.now();
doc.transact(() => {
  for (let i = 0; i < ROWS; i++) store.addRow(db.id, { title: `Row ${i}`, values: { [text.id]: `${i % 500}`, [amount.id]: i }, silent: true });
});
const setupMs = performance.now() - t0;

const figures: string[] = [`setup: ${ROWS} rows in one transaction, ${setupMs.toFixed(0)} ms`];
function ratio(label: string, ms: number, floorMs: number, unit = ''): void {
  figures.push(`${label}: ${ms.toFixed(3)} ms${unit} vs floor ${floorMs.toFixed(3)} ms${unit} (${(ms / floorMs).toFixed(1)}×)`);
}
// Vitest may call a bench body more than once; every figure here is taken on the first call only.
const done = new Set<string>();
function once(label: string, work: () => void): () => void {
  return () => {
    if (done.has(label)) return;
    done.add(label);
    work();
  };
}
function time(work: () => void): number {
  const start = performance.now();
  work();
  return performance.now() - start;
}

describe(`database store over ${ROWS} rows`, () => {
  bench('addRow per operation (floor: creating the row page in the workspace store)', once('addRow per operation (floor: creating the row page in the workspace store)', () => {
    const ms = time(() => {
      for (let i = 0; i < OPS; i++) store.addRow(db.id, { title: 'new', silent: true });
    });
    const floor = time(() => {
      for (let i = 0; i < OPS; i++) workspace.createPage({ rowOf: db.id, parentId: db.hostPageId, title: 'new', props: {} });
    });
    ratio('addRow', ms / OPS, floor / OPS, ' per row');
  }), { iterations: 1, warmupIterations: 0, time: 0 });

  bench('setValue per operation (floor: writing the value into the page map)', once('setValue per operation (floor: writing the value into the page map)', () => {
    const rows = store.rows(db.id);
    const ms = time(() => {
      for (let i = 0; i < OPS; i++) store.setValue(rows[i]!.id, text.id, `edit ${i}`);
    });
    const pages = doc.getMap('pages');
    const floor = time(() => {
      for (let i = 0; i < OPS; i++) {
        doc.transact(() => ((pages.get(rows[OPS + i]!.id) as Y.Map<Y.Map<unknown>>).get('props') as Y.Map<unknown>).set(text.id, `edit ${i}`));
      }
    });
    ratio('setValue', ms / OPS, floor / OPS, ' per write');
  }), { iterations: 1, warmupIterations: 0, time: 0 });

  bench('row records after one setValue (floor: copying the row list)', once('row records after one setValue (floor: copying the row list)', () => {
    const rows = store.rows(db.id);
    store.setValue(rows[5]!.id, amount.id, -1);
    const ms = time(() => store.rows(db.id));
    const floor = time(() => workspace.rows(db.id));
    const decode = time(() => rows.map((r) => (doc.getMap('pages').get(r.id) as Y.Map<unknown>).toJSON()));
    ratio('rows() rebuild', ms, floor);
    figures.push(`  (decoding every row instead would take ${decode.toFixed(1)} ms)`);
  }), { iterations: 1, warmupIterations: 0, time: 0 });

  bench('changeType over every row (floor: the same writes straight into the document)', once('changeType over every row (floor: the same writes straight into the document)', () => {
    const before = Y.encodeStateVector(doc);
    const ms = time(() => store.changeType(db.id, text.id, 'number'));
    const bytes = Y.encodeStateAsUpdate(doc, before).byteLength;
    const pages = doc.getMap('pages');
    const ids = store.rows(db.id).map((r) => r.id);
    const floor = time(() =>
      doc.transact(() => {
        for (const id of ids) ((pages.get(id) as Y.Map<unknown>).get('props') as Y.Map<unknown>).set(amount.id, 1);
      }),
    );
    ratio('changeType text → number', ms, floor);
    figures.push(`  update size ${(bytes / 2 ** 20).toFixed(1)} MB for ${ids.length} rows`);
  }), { iterations: 1, warmupIterations: 0, time: 0 });
});

afterAll(() => {
  for (const line of figures) console.log(line);
});
