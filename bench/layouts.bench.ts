// First draw and scroll frames of the board, list, gallery, calendar and timeline layouts over
// 10,000 rows in Chromium, and a chart's redraw after one value change, each printed against
// a floor measured in the same run: an empty page's frames, and a bare list of the same 10,000
// titles put into the page by hand. Figures only.
import { chromium, type Page } from 'playwright-core';
import { afterAll, bench, describe } from 'vitest';
import { CHROMIUM_ARGS, findChromium } from '../tests/e2e/chromium';
import { serveBuild } from './serveBuild';

const ROWS = Number(process.env.BENCH_LAYOUT_ROWS ?? 10_000);
const lines: string[] = [];

type Dbs = {
  create(o: object): { id: string; hostPageId: string; views: { id: string }[] };
  database(id: string): { properties: { id: string; type: string; options?: { id: string }[] }[]; views: { id: string; type: string }[] };
  addProperty(db: string, o: object): { id: string };
  addRow(db: string, o: object): string;
  addView(db: string, set: string, layout: string): { id: string };
  updateView(db: string, view: string, patch: object): void;
  setValue(row: string, prop: string, value: unknown): void;
};
type Debug = { __app: { dbs: Dbs; settings?: unknown } };

/** The 95th percentile of frame intervals, scrolling the page's scroller by `step` pixels a frame (0: idle). */
async function frameP95(page: Page, frames: number, step: number): Promise<number> {
  return page.evaluate(
    ([count, by]) =>
      new Promise<number>((resolve) => {
        const frame = document.querySelector('.database-frame');
        let scroller: Element | null = frame;
        while (scroller && !(scroller.scrollHeight > scroller.clientHeight + 1 && getComputedStyle(scroller).overflowY !== 'visible')) scroller = scroller.parentElement;
        const target = scroller ?? document.scrollingElement!;
        const times: number[] = [];
        let last = performance.now();
        const tick = (now: number) => {
          times.push(now - last);
          last = now;
          if (by) target.scrollTop += times.length % 120 < 60 ? by : -by;
          if (times.length < count) requestAnimationFrame(tick);
          else {
            const sorted = times.slice(5).sort((a, b) => a - b);
            resolve(sorted[Math.floor(sorted.length * 0.95)]!);
          }
        };
        requestAnimationFrame(tick);
      }),
    [frames, step] as const,
  );
}

/** Milliseconds from running `action` in the page to the frame after the next one. */
async function untilDrawn(page: Page, action: string): Promise<number> {
  return page.evaluate(
    (code) =>
      new Promise<number>((resolve) => {
        const start = performance.now();
        new Function(code)();
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - start)));
      }),
    action,
  );
}

async function measure(): Promise<void> {
  const server = await serveBuild();
  const browser = await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_ARGS });
  try {
    const page = await (await browser.newContext({ viewport: { width: 1280, height: 820 } })).newPage();
    await page.goto('about:blank');
    const floor = await frameP95(page, 120, 0);
    // The floor of a first draw: the same titles as plain lines, put into an empty page by hand.
    const bare = await untilDrawn(page, `const box = document.createElement('div'); document.body.append(box); box.innerHTML = Array.from({ length: ${ROWS} }, (_, i) => '<div style="height:36px">Row ' + i + '</div>').join('');`);
    await page.goto(`${server.base}?debug#/home`);
    await page.waitForSelector('html[data-ready="true"]');
    await page.waitForFunction(() => typeof (window as unknown as { __app?: unknown }).__app === 'object');
    const made = await page.evaluate((n) => {
      const dbs = (window as unknown as Debug).__app.dbs;
      const db = dbs.create({ parentId: null, inline: false, name: 'Load', view: 'board', blankRows: 0 });
      const status = dbs.database(db.id).properties.find((p) => p.type === 'status')!;
      const options = status.options!.map((o) => o.id);
      const due = dbs.addProperty(db.id, { type: 'date', name: 'Due' });
      const points = dbs.addProperty(db.id, { type: 'number', name: 'Points' });
      const pad = (v: number) => String(v).padStart(2, '0');
      const today = new Date();
      let first = '';
      for (let i = 0; i < n; i++) {
        const d = new Date(today.getFullYear(), today.getMonth(), today.getDate() - 45 + (i % 90));
        const id = dbs.addRow(db.id, {
          title: `Row ${i}`,
          values: { [status.id]: options[i % options.length], [due.id]: { start: `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}` }, [points.id]: i % 13 },
        });
        if (i === 0) first = id;
      }
      const views: Record<string, string> = { board: db.views[0]!.id };
      for (const layout of ['list', 'gallery', 'calendar', 'timeline', 'chart']) views[layout] = dbs.addView(db.id, 'main', layout).id;
      dbs.updateView(db.id, views.calendar!, { dateProperty: due.id });
      dbs.updateView(db.id, views.timeline!, { dateProperty: due.id });
      dbs.updateView(db.id, views.chart!, { chart: { kind: 'bar', xProperty: status.id, y: { fn: 'sum', propertyId: points.id } } });
      return { id: db.id, host: db.hostPageId, views, first, status: status.id, option: options[1] };
    }, ROWS);
    await page.evaluate((host) => (window.location.hash = `#/page/${host}`), made.host);
    await page.waitForSelector('.database-frame');
    // The new rows are still being written to the browser database; let that finish first.
    await page.waitForTimeout(5000);
    for (const layout of ['board', 'list', 'gallery', 'calendar', 'timeline']) {
      const tab = page.getByRole('tab').nth(Object.keys(made.views).indexOf(layout));
      const start = Date.now();
      await tab.click();
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const first = Date.now() - start;
      const scrolling = await frameP95(page, 120, 40);
      const drawn = await page.evaluate(() => document.querySelectorAll('.db-card, .db-list-line, .db-calendar-entry, .db-timeline-lane-row').length);
      lines.push(`${layout} ${ROWS} rows: first draw ${first} ms (${(first / bare).toFixed(2)}× a bare list's ${bare.toFixed(0)} ms), scroll frame p95 ${scrolling.toFixed(1)} ms (${(scrolling / floor).toFixed(2)}× an empty page's ${floor.toFixed(1)} ms), ${drawn} items in the page`);
    }
    await page.getByRole('tab').nth(Object.keys(made.views).indexOf('chart')).click();
    await page.waitForSelector('.db-chart-bars rect');
    const redraw = await untilDrawn(page, `window.__app.dbs.setValue(${JSON.stringify(made.first)}, ${JSON.stringify(made.status)}, ${JSON.stringify(made.option)})`);
    lines.push(`chart ${ROWS} rows: redraw after one value change ${redraw.toFixed(0)} ms (${(redraw / floor).toFixed(2)}× an empty page's frame)`);
  } finally {
    await browser.close();
    await server.close();
  }
}

describe('database layouts', () => {
  bench(
    'first draw and scroll frames of each layout, a chart redraw',
    async () => {
      if (lines.length > 0) return;
      await measure();
    },
    { iterations: 1, warmupIterations: 0, time: 0 },
  );
});

afterAll(() => {
  for (const line of lines) console.log(line);
});
