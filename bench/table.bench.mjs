// The table layout in Chromium over 100,000 rows, ungrouped and grouped by a select of 12 options:
// time from mounting to the first painted rows, frame times while scrolling, and the heap the
// mounted view holds, each beside a hand-written virtualised list of the same rows and columns
// measured in the same page. Figures only; nothing is asserted.
// Functions handed to page.evaluate run in the page.
/* global window */
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { startHarness } from '../tests/editorHarness/serve.mjs';

const ROWS = Number(process.env.TABLE_BENCH_ROWS ?? 100_000);
const FRAMES = 240;
const STEP = 160;
const executablePath =
  process.env.KELPMILL_CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();

function percentile(list, p) {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

async function heap(cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('HeapProfiler.collectGarbage');
  return (await cdp.send('Runtime.getHeapUsage')).usedSize;
}

async function measure(page, cdp, mode) {
  const before = await heap(cdp);
  const mounted = await page.evaluate((m) => window.__mount(m), mode);
  const loaded = mode === 'table' ? await page.evaluate(() => window.__loadAll()) : null;
  const held = (await heap(cdp)) - before;
  const { intervals, work } = await page.evaluate(([frames, step]) => window.__scroll(frames, step), [FRAMES, STEP]);
  await page.evaluate(() => window.__unmount());
  return { ...mounted, loaded, held, intervalP95: percentile(intervals, 95), workP95: percentile(work, 95), workP50: percentile(work, 50) };
}

const ratio = (a, b) => (b > 0 ? `${(a / b).toFixed(2)}×` : 'n/a');
const ms = (n) => `${n.toFixed(1)} ms`;
const mb = (n) => `${(n / 1048576).toFixed(2)} MB`;

const harness = await startHarness('bench/tableHarness/vite.config.ts');
const browser = await chromium.launch({
  executablePath,
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'],
});
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 820 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${harness.url}?rows=${ROWS}`, { timeout: 300_000 });
  await page.waitForFunction(() => window.__built, null, { timeout: 300_000 });
  const built = await page.evaluate(() => window.__built);
  console.log(`built ${built.rows} rows in ${(built.ms / 1000).toFixed(1)} s (not part of any figure)`);
  const cdp = await context.newCDPSession(page);
  // A first mount of each warms the code paths, as a user's second look at a table would be.
  for (const mode of ["list", "table", "grouped"]) {
    await measure(page, cdp, mode);
    if (process.env.TABLE_BENCH_TRACE) console.log(`warmed ${mode}`);
  }
  const list = await measure(page, cdp, 'list');
  for (const mode of ['table', 'grouped']) {
    const m = await measure(page, cdp, mode);
    console.log(
      `${mode === 'table' ? 'table  ' : 'grouped'} ${ROWS} rows: first rows ${ms(m.firstRowsMs)} (${ratio(m.firstRowsMs, list.firstRowsMs)} the plain list's ${ms(list.firstRowsMs)}; ` +
        `query before it ${ms(m.queryMs)}), ${m.drawn} lines drawn; scroll step to paint p50 ${ms(m.workP50)}, p95 ${ms(m.workP95)} ` +
        `(${ratio(m.workP95, list.workP95)} the list's ${ms(list.workP95)}), frame interval p95 ${ms(m.intervalP95)} (list ${ms(list.intervalP95)}); ` +
        `heap held ${mb(m.held)} (${ratio(m.held, list.held)} the list's ${mb(list.held)})` +
        (m.loaded ? `; pressing “Load more” ${m.loaded.presses} times to reach every row took ${ms(m.loaded.ms)}` : ''),
    );
  }
  if (errors.length) console.log(`page errors: ${errors.join('; ')}`);
  await context.close();
} finally {
  await browser.close();
  harness.stop();
}
