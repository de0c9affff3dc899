// Cold open of a large workspace from IndexedDB in Chromium, against two floors measured in the
// same run: reading the records alone (the raw I/O) and reading and applying them (the Yjs
// replay); then the store's operations at that size. Figures only.
import { chromium, type Page } from 'playwright-core';
import { bench, describe } from 'vitest';
import { CHROMIUM_ARGS, findChromium } from '../tests/e2e/chromium';
import { serveTestPages } from '../tests/pages/testPages';

const PAGES = 10_000;
const BODIES = 1_000;
const ROUNDS = 5;

type Api = {
  generate(db: string, pages: number, bodies: number): Promise<number>;
  openStore(db: string): Promise<{ ms: number; pages: number }>;
  applyOnly(db: string): Promise<{ ms: number; bytes: number }>;
  readOnly(db: string): Promise<{ ms: number; records: number }>;
  operations(db: string): Promise<Record<string, number>>;
};

/** Runs one call of the page's storage API in a freshly loaded page, so nothing is in memory yet. */
async function fresh<K extends keyof Api>(page: Page, call: K, ...args: Parameters<Api[K]>): Promise<Awaited<ReturnType<Api[K]>>> {
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  return page.evaluate(
    ([name, rest]) => {
      const api = (window as unknown as { kelpStorage: Record<string, (...a: unknown[]) => unknown> }).kelpStorage;
      return api[name]!(...rest);
    },
    [call, args] as [string, unknown[]],
  ) as Promise<Awaited<ReturnType<Api[K]>>>;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

async function measure(): Promise<void> {
  const pages = await serveTestPages();
  const browser = await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_ARGS });
  try {
    const page = await (await browser.newContext()).newPage();
    await page.goto(pages.url('storage.html'));
    const generated = await fresh(page, 'generate', 'bench', PAGES, BODIES);
    const opens: number[] = [];
    const floors: number[] = [];
    const reads: number[] = [];
    let stored = { pages: 0, bytes: 0, records: 0 };
    const calls = ['openStore', 'applyOnly', 'readOnly'] as const;
    for (let round = 0; round < ROUNDS; round++) {
      // Rotate which goes first, so none always meets the colder disk cache.
      for (let i = 0; i < calls.length; i++) {
        const call = calls[(round + i) % calls.length]!;
        if (call === 'openStore') {
          const { ms, pages: count } = await fresh(page, 'openStore', 'bench');
          opens.push(ms);
          stored = { ...stored, pages: count };
        } else if (call === 'applyOnly') {
          const { ms, bytes } = await fresh(page, 'applyOnly', 'bench');
          floors.push(ms);
          stored = { ...stored, bytes };
        } else {
          const { ms, records } = await fresh(page, 'readOnly', 'bench');
          reads.push(ms);
          stored = { ...stored, records };
        }
      }
    }
    const ops = await fresh(page, 'operations', 'bench');
    const open = median(opens);
    const floor = median(floors);
    const read = median(reads);
    console.log(`workspace: ${stored.pages} pages, ${(stored.bytes / 1e6).toFixed(2)} MB in ${stored.records} records; generated with ${BODIES} bodies in ${(generated / 1000).toFixed(1)} s`);
    console.log(`raw I/O floor, IndexedDB read of the records: ${read.toFixed(1)} ms (median of ${ROUNDS})`);
    console.log(`Yjs replay, read records + Y.applyUpdate:     ${floor.toFixed(1)} ms (median of ${ROUNDS}), ${(floor / read).toFixed(2)} × the read`);
    console.log(`cold open to a ready WorkspaceStore:          ${open.toFixed(1)} ms (median of ${ROUNDS}), ${(open / read).toFixed(2)} × the read`);
    console.log(`ratio, open over replay: ${(open / floor).toFixed(2)} (goal 1.5 or less)`);
    for (const [name, value] of Object.entries(ops)) {
      console.log(name === 'documentLookupsDuringReads' ? `document lookups during 3,000 reads: ${value}` : `${name}: ${value.toFixed(1)} µs per operation`);
    }
  } finally {
    await browser.close();
    await pages.close();
  }
}

describe(`workspace storage in Chromium at ${PAGES} pages`, () => {
  bench('cold open and store operations', measure, { iterations: 1, time: 0, warmupIterations: 0, warmupTime: 0 });
});
