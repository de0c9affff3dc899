// Frame times of the map view in Chromium while panning and while the living layer animates,
// time from opening a map to its first drawn frame, and a layout switch, each printed against
// the floor of an empty page's animation frames measured in the same run. Figures only.
import { chromium, type Page } from 'playwright-core';
import { afterAll, bench, describe } from 'vitest';
import { CHROMIUM_ARGS, findChromium } from '../tests/e2e/chromium';
import { serveBuild } from './serveBuild';

const lines: string[] = [];
const SIZES = (process.env.BENCH_MAP_SIZES ?? '200,2000,5000').split(',').map(Number);

type MapDebug = {
  store: { transact(fn: () => void): void; addNode(f: object): string; addEdge(a: string, b: string, o: object): string | null; centralId: string | null; setLayout(n: string): void; snapshot(): { nodes: Map<string, unknown> } };
  scene: { panBy(dx: number, dy: number): void; fit(ids?: unknown, o?: object): void; finalPos(id: string): { x: number; y: number } | undefined };
};

/** The 95th percentile of frame intervals over a number of frames, running `each` before every frame. */
async function frameP95(page: Page, frames: number, panning: boolean): Promise<number> {
  return page.evaluate(
    ([count, pan]) =>
      new Promise<number>((resolve) => {
        const map = (window as unknown as { __map?: MapDebug }).__map;
        const times: number[] = [];
        let last = performance.now();
        const tick = (now: number) => {
          times.push(now - last);
          last = now;
          if (pan && map) map.scene.panBy(times.length % 40 < 20 ? 7 : -7, 3 * Math.sin(times.length / 9));
          if (times.length < count) requestAnimationFrame(tick);
          else {
            const sorted = times.slice(5).sort((a, b) => a - b);
            resolve(sorted[Math.floor(sorted.length * 0.95)]!);
          }
        };
        requestAnimationFrame(tick);
      }),
    [frames, panning] as const,
  );
}

/**
 * Fills the open map with a seeded random tree of n ideas and a cross-link for every tenth.
 * Ideas come in batches whose parents stood before the batch (one, two, four and so on), so the
 * tree's shape does not depend on the order within a batch.
 */
async function fillMap(page: Page, n: number): Promise<void> {
  await page.evaluate((count) => {
    const map = (window as unknown as { __map: MapDebug }).__map;
    let seed = 7;
    const random = () => ((seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0) / 2 ** 32);
    const ids = [map.store.centralId!];
    while (ids.length < count) {
      const known = ids.length;
      map.store.transact(() => {
        for (let i = 0; i < known && ids.length < count; i++) {
          const parentId = ids[Math.floor(random() * known)]!;
          ids.push(map.store.addNode({ parentId, title: `Idea ${ids.length}`, x: random() * 6000 - 3000, y: random() * 4000 - 2000 }));
        }
      });
    }
    map.store.transact(() => {
      for (let i = 0; i < count / 10; i++) map.store.addEdge(ids[Math.floor(random() * count)]!, ids[Math.floor(random() * count)]!, { strength: 1 + Math.floor(random() * 5) });
    });
  }, n);
}

/**
 * Switches the open map to the force layout and follows the frames until an idea has moved to
 * its new place: how long that took, and the frames' 95th percentile and longest meanwhile.
 */
function forceSwitch(): Promise<{ placed: number; p95: number; longest: number }> {
  return new Promise((resolve) => {
    const map = (window as unknown as { __map: MapDebug }).__map;
    const ids = [...map.store.snapshot().nodes.keys()];
    const watched = ids[Math.floor(ids.length / 2)]!;
    const before = map.scene.finalPos(watched);
    const start = performance.now();
    const times: number[] = [];
    let last = start;
    map.store.setLayout('force');
    // The clock is read in each frame: a frame's own time stamp can precede a long task before it.
    const tick = () => {
      const now = performance.now();
      times.push(now - last);
      last = now;
      const at = map.scene.finalPos(watched);
      const moved = !!at && !!before && (at.x !== before.x || at.y !== before.y);
      if (!moved && now - start < 60_000) {
        requestAnimationFrame(tick);
        return;
      }
      const sorted = [...times].sort((a, b) => a - b);
      resolve({ placed: now - start, p95: sorted[Math.floor(sorted.length * 0.95)]!, longest: sorted.at(-1)! });
    };
    requestAnimationFrame(tick);
  });
}

async function measure(): Promise<void> {
  const server = await serveBuild();
  const browser = await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_ARGS });
  try {
    const page = await (await browser.newContext({ viewport: { width: 1280, height: 820 } })).newPage();
    await page.goto('about:blank');
    const floor = await frameP95(page, 120, false);
    for (const n of SIZES) {
      await page.goto(`${server.base}?debug#/maps`);
      await page.waitForSelector('html[data-ready="true"]');
      await page.getByRole('button', { name: 'New map' }).click();
      await page.waitForSelector('.nm-card');
      await fillMap(page, n);
      await page.waitForFunction((count) => document.querySelectorAll('.nm-card').length >= count, n, { timeout: 120_000 });
      await page.evaluate(() => (window as unknown as { __map: MapDebug }).__map.scene.fit(undefined, { maxZoom: 1 }));
      // New ideas grow out of their parents for about a second; panning is measured once they stand.
      await page.waitForTimeout(1500);
      const panning = await frameP95(page, 120, true);
      const animating = await frameP95(page, 120, false);
      const t0 = Date.now();
      await page.reload();
      await page.waitForFunction((count) => document.querySelectorAll('.nm-card').length >= count, n, { timeout: 120_000 });
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
      const open = Date.now() - t0;
      const switched = await page.evaluate(
        () =>
          new Promise<number>((resolve) => {
            const map = (window as unknown as { __map: MapDebug }).__map;
            const start = performance.now();
            map.store.setLayout('tree-down');
            setTimeout(() => requestAnimationFrame(() => resolve(performance.now() - start)), 0);
          }),
      );
      await page.waitForTimeout(1500);
      const force = await page.evaluate(forceSwitch);
      lines.push(
        `map ${n} ideas: frame p95 panning ${panning.toFixed(1)} ms (${(panning / floor).toFixed(2)}× an empty page's ${floor.toFixed(1)} ms), animating ${animating.toFixed(1)} ms (${(animating / floor).toFixed(2)}×); open to first frame ${open} ms; switch to top-down ${switched.toFixed(0)} ms; ` +
          `switch to force-directed: placed after ${force.placed.toFixed(0)} ms, frame p95 meanwhile ${force.p95.toFixed(1)} ms (${(force.p95 / floor).toFixed(2)}×), longest ${force.longest.toFixed(0)} ms`,
      );
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

describe('map view frames', () => {
  bench(
    'panning, animating, opening and switching layouts',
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
