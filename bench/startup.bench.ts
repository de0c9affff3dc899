// Time from navigation to the first page's stored body drawn, in Chromium, over the 10,000-page
// workspace the storage benchmark generates, against the floor of reading and applying its records.
import { chromium, type Page } from 'playwright-core';
import { bench, describe } from 'vitest';
import { CHROMIUM_ARGS, findChromium } from '../tests/e2e/chromium';
import { serveBuild } from './serveBuild';

const PAGES = Number(process.env.BENCH_PAGES ?? 10_000);
const BODIES = Number(process.env.BENCH_BODIES ?? 1_000);
const ROUNDS = 9;
// Every generated body holds these words; an editor showing them shows the stored body, not
// an empty one made before the stored state arrived.
const BODY_WORDS = 'kelp harvest';

type StorageApi = Record<string, (...args: unknown[]) => Promise<unknown>>;

/** The app and the storage test page built together, so they share one origin and its database. */
function serveAppAndStoragePage(): Promise<{ base: string; close(): Promise<void> }> {
  return serveBuild({ storage: 'tests/pages/storage.html' });
}

async function callStorage(page: Page, url: string, name: string, ...args: unknown[]): Promise<unknown> {
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  return page.evaluate(
    ([call, rest]) => (window as unknown as { kelpStorage: StorageApi }).kelpStorage[call]!(...rest),
    [name, args] as [string, unknown[]],
  );
}

interface Marks {
  /** The last script that arrived before the page was shown. */
  scripts: number;
  ready: number;
  /** The page's frame: title and a body or its loading box. */
  frame: number;
  /** The page's stored body drawn. */
  shown: number;
}

/** Milliseconds from navigation start until the app shows the first page's body, and its earlier steps. */
async function launch(page: Page, base: string): Promise<Marks> {
  await page.goto(base);
  await page.waitForFunction(() => (window as unknown as { __startup: Marks }).__startup.shown > 0, null, { timeout: 60_000 });
  return page.evaluate(() => {
    const marks = (window as unknown as { __startup: Marks }).__startup;
    const arrived = performance
      .getEntriesByType('resource')
      .filter((entry): entry is PerformanceResourceTiming => entry instanceof PerformanceResourceTiming && entry.name.endsWith('.js'))
      .map((entry) => entry.responseEnd)
      .filter((end) => end <= marks.shown);
    return { ...marks, scripts: Math.max(0, ...arrived) };
  });
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

async function measure(): Promise<void> {
  const server = await serveAppAndStoragePage();
  const browser = await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_ARGS });
  try {
    const context = await browser.newContext();
    await context.addInitScript((words) => {
      const marks: Marks = { scripts: 0, ready: 0, frame: 0, shown: 0 };
      (window as unknown as { __startup: Marks }).__startup = marks;
      new MutationObserver((_records, observer) => {
        const now = performance.now();
        if (!marks.ready && document.documentElement.dataset.ready === 'true') marks.ready = now;
        if (!marks.frame && document.querySelector('.page-body > *')) marks.frame = now;
        if (document.querySelector('.page-body .ProseMirror')?.textContent?.includes(words)) {
          marks.shown = now;
          observer.disconnect();
        }
      }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
    }, BODY_WORDS);
    const page = await context.newPage();
    const storageUrl = `${server.base}tests/pages/storage.html`;
    await callStorage(page, storageUrl, 'generate', 'workspace', PAGES, BODIES);
    // A page with a body to show: the first top-level page, opened as the last page shown.
    await page.goto(server.base);
    const first = await page.waitForSelector('.sidebar [role="treeitem"][data-page-id]', { timeout: 60_000 });
    const lastPage = (await first.getAttribute('data-page-id'))!;
    const shown: number[] = [];
    const frames: number[] = [];
    const ready: number[] = [];
    const afterScripts: number[] = [];
    const floors: number[] = [];
    for (let round = 0; round < ROUNDS; round++) {
      await page.evaluate((id) => localStorage.setItem('workspace-prefs', JSON.stringify({ lastPage: id })), lastPage);
      const times = await launch(page, server.base);
      shown.push(times.shown);
      frames.push(times.frame);
      ready.push(times.ready);
      afterScripts.push(times.shown - times.scripts);
      const floor = (await callStorage(page, storageUrl, 'applyOnly', 'workspace')) as { ms: number };
      floors.push(floor.ms);
    }
    const shownMs = median(shown);
    const floor = median(floors);
    console.log(`workspace: ${PAGES} pages, ${BODIES} bodies`);
    console.log(`navigation to the first page shown: ${shownMs.toFixed(1)} ms (median of ${ROUNDS}; its stored body drawn)`);
    console.log(`navigation to the page's frame:     ${median(frames).toFixed(1)} ms (median of ${ROUNDS}; title and body or loading box)`);
    console.log(`navigation to the ready mark:       ${median(ready).toFixed(1)} ms (median of ${ROUNDS})`);
    console.log(`last script arrived to the first page shown: ${median(afterScripts).toFixed(1)} ms (median of ${ROUNDS}; without fetching the scripts)`);
    console.log(`floor, read records + Y.applyUpdate: ${floor.toFixed(1)} ms (median of ${ROUNDS})`);
    console.log(`ratio: ${(shownMs / floor).toFixed(2)} (without fetching the scripts: ${(median(afterScripts) / floor).toFixed(2)})`);
  } finally {
    await browser.close();
    await server.close();
  }
}

describe(`start-up in Chromium at ${PAGES} pages`, () => {
  bench('navigation to the first page shown', measure, { iterations: 1, time: 0, warmupIterations: 0, warmupTime: 0 });
});
