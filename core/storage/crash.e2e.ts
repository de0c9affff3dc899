import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type Browser, type Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { baseUrl, closeBrowser, openApp } from '../../tests/e2e/harness';
import { clickBody, openNewPage } from '../../tests/e2e/pageSteps';
import { CHROMIUM_ARGS, findChromium } from '../../tests/e2e/chromium';
import { serveTestPages, type TestPages } from '../../tests/pages/testPages';

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** Browsers started and not yet stopped; a failed test leaves its own for the clean-up. */
const running = new Set<Launched>();

interface Launched {
  browser: Browser;
  process: ChildProcess;
  page: Page;
}

/** Starts Chromium on a profile as a process of our own, so it can be killed like a crash would (without a sandbox, as Playwright runs it). */
async function launch(profile: string, url: string): Promise<Launched> {
  const child = spawn(
    findChromium(),
    [...CHROMIUM_ARGS, '--no-sandbox', '--headless=new', `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank'],
    // A process group of its own, so the helper processes it starts can be found after it ends.
    { stdio: ['ignore', 'ignore', 'pipe'], detached: true },
  );
  const endpoint = await new Promise<string>((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('Chromium did not start within 20 s')), 20_000);
    let output = '';
    child.stderr?.on('data', (chunk: Buffer) => {
      output += chunk.toString();
      const match = /DevTools listening on (ws:\/\/\S+)/.exec(output);
      if (match) {
        clearTimeout(timer);
        resolve(match[1]!);
      }
    });
    child.on('exit', (code) => reject(new Error(`Chromium exited with ${code}: ${output}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const context = browser.contexts()[0]!;
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  const run = { browser, process: child, page };
  running.add(run);
  return run;
}

/** The live (not yet reaped is not live) processes of a process group, read from /proc. */
function liveInGroup(group: number): number[] {
  const live: number[] = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat: string;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue; // gone meanwhile
    }
    // Fields after the parenthesised name: state, parent, group.
    const [state, , pgrp] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (Number(pgrp) === group && state !== 'Z' && state !== 'X') live.push(Number(entry));
  }
  return live;
}

/**
 * Ends the browser process with a signal and waits until it and its helpers have gone. The
 * storage helper outlives a killed browser for a moment; a browser started on the same profile
 * meanwhile would find the database still held by it.
 */
async function stop(run: Launched, signal: NodeJS.Signals): Promise<void> {
  running.delete(run);
  const { process } = run;
  const group = process.pid!;
  if (process.exitCode === null && process.signalCode === null) {
    const exited = new Promise((resolve) => process.once('exit', resolve));
    process.kill(signal);
    await exited;
  }
  for (let waited = 0; liveInGroup(group).length > 0; waited += 50) {
    // Helpers still there after ten seconds are stuck: end them as a crash would.
    if (waited === 10_000) {
      try {
        globalThis.process.kill(-group, 'SIGKILL');
      } catch {
        // they ended meanwhile
      }
    }
    if (waited === 20_000) throw new Error(`Chromium's processes ${liveInGroup(group).join(', ')} did not end`);
    await sleep(50);
  }
}

/** How long after it is shown a change may still be unsaved: the write on its way and its own commit. */
const UNSAVED_WINDOW_MS = 250;

/** What a page showed over time, at the test's clock. */
interface Shown {
  /** The most that was on screen at a time; a report arrives after the page showed it, so it is never early. */
  by(time: number): number;
  /** When the count first went above `count`, or null. */
  firstAbove(count: number): number | null;
}

/** Records the count the page's `__measure()` gives, every 10 ms. */
async function watchShown(page: Page): Promise<Shown> {
  const seen: [time: number, count: number][] = [];
  await page.exposeFunction('reportShown', (count: number) => seen.push([Date.now(), count]));
  await page.evaluate(() => {
    const inPage = window as unknown as { reportShown(count: number): void; __measure(): number };
    setInterval(() => void inPage.reportShown(inPage.__measure()), 10);
  });
  return {
    by: (time) => seen.reduce((most, [at, count]) => (at <= time ? Math.max(most, count) : most), 0),
    firstAbove: (count) => seen.find(([, shown]) => shown > count)?.[0] ?? null,
  };
}

let pages: TestPages;
const profile = mkdtempSync(join(tmpdir(), 'kelpmill-crash-'));
const appProfile = mkdtempSync(join(tmpdir(), 'kelpmill-crash-app-'));

beforeAll(async () => {
  pages = await serveTestPages();
});

// A test that failed half-way leaves its browser on the shared profile, which the next test's
// browser would then find in use.
afterEach(async () => {
  for (const run of [...running]) await stop(run, 'SIGKILL');
});

afterAll(async () => {
  await pages?.close();
  await closeBrowser();
  rmSync(profile, { recursive: true, force: true });
  rmSync(appProfile, { recursive: true, force: true });
});

describe('local persistence in Chromium', () => {
  it('keeps every acknowledged update when the browser process is killed', async () => {
    const first = await launch(profile, pages.url('storage.html'));
    let acknowledged = 0;
    let enoughWritten = () => {};
    const enough = new Promise<void>((resolve) => (enoughWritten = resolve));
    await first.page.exposeFunction('reportAcknowledged', (count: number) => {
      acknowledged = count;
      if (count >= 400) enoughWritten();
    });
    // Never settles: the page writes until the browser dies.
    void first.page.evaluate(() => (window as unknown as { kelpStorage: { writeUntilKilled(db: string): Promise<void> } }).kelpStorage.writeUntilKilled('crash')).catch(() => {});
    await enough;
    await stop(first, 'SIGKILL');
    const killedAfter = acknowledged;

    const second = await launch(profile, pages.url('storage.html'));
    const log = await second.page.evaluate(() =>
      (window as unknown as { kelpStorage: { readLog(db: string): Promise<number[]> } }).kelpStorage.readLog('crash'),
    );
    await stop(second, 'SIGTERM');

    expect(log.length).toBeGreaterThanOrEqual(killedAfter);
    expect(log).toEqual(Array.from({ length: log.length }, (_, i) => i));
  });

  // Letters and spaces only, so no typing rule turns the text into something else.
  const words = 'kelp tide frond holdfast current reef swell drift ';

  it('keeps everything shown longer than the write interval when killed while typing at machine speed', async () => {
    let route = '';
    let expected = '';
    const counts = { shown: 0, lost: 0, oldestLostMs: 0 };
    for (let round = 0; round < 3; round++) {
      const run = await launch(appProfile, baseUrl() + (route || '#/home'));
      if (!route) route = await openNewPage(run.page);
      const body = run.page.locator('.block-editor');
      await expect.poll(() => body.textContent()).toBe(expected);
      await clickBody(run.page);
      await run.page.keyboard.press('Control+End');
      await run.page.evaluate(() => {
        (window as unknown as { __measure(): number }).__measure = () => document.querySelector('.block-editor')?.textContent?.length ?? 0;
      });
      const shownBy = await watchShown(run.page);
      const typed = words.repeat(100);
      // One input event per character, each in a task of its own, as fast as the page takes them.
      void run.page
        .evaluate(async (text) => {
          for (const char of text) {
            document.execCommand('insertText', false, char);
            await new Promise((resolve) => setTimeout(resolve, 0));
          }
        }, typed)
        .catch(() => {});
      await sleep(2000 + round * 500);
      const killedAt = Date.now();
      await stop(run, 'SIGKILL');

      const shown = shownBy.by(killedAt);
      const survivor = await launch(appProfile, baseUrl() + route);
      const text = (await survivor.page.locator('.block-editor').textContent()) ?? '';
      await stop(survivor, 'SIGTERM');
      // What survives is what was typed, in order: a prefix of everything typed so far.
      expect((expected + typed).startsWith(text)).toBe(true);
      expect(shown).toBeGreaterThan(expected.length + 20);
      counts.shown += shown - expected.length;
      counts.lost += Math.max(0, shown - text.length);
      const firstLost = shownBy.firstAbove(text.length);
      if (firstLost !== null && firstLost <= killedAt) counts.oldestLostMs = Math.max(counts.oldestLostMs, killedAt - firstLost);
      expect(text.length, `round ${round}`).toBeGreaterThanOrEqual(shownBy.by(killedAt - UNSAVED_WINDOW_MS));
      expected = text;
    }
    console.log(`typing at machine speed, 3 kills: ${counts.lost} of ${counts.shown} shown characters lost, the oldest shown ${counts.oldestLostMs} ms before its kill`);
  }, 120_000);

  it('keeps every page created longer than the write interval ago when killed while creating pages at machine speed', async () => {
    const run = await launch(appProfile, baseUrl() + '?debug#/home');
    const before = await run.page.evaluate(() => (window as unknown as { __app: { store: { allPages(): unknown[] } } }).__app.store.allPages().length);
    await run.page.evaluate(() => {
      const inPage = window as unknown as { __measure(): number; __app: { store: { allPages(): { title: string }[] } } };
      inPage.__measure = () => inPage.__app.store.allPages().filter((p) => p.title.startsWith('Quick ')).length;
    });
    const shownBy = await watchShown(run.page);
    void run.page
      .evaluate(async () => {
        const { store } = (window as unknown as { __app: { store: { createPage(options: { title: string }): unknown } } }).__app;
        for (let i = 0; ; i++) {
          store.createPage({ title: `Quick ${i}` });
          await new Promise((resolve) => setTimeout(resolve, 0));
        }
      })
      .catch(() => {});
    await sleep(2000);
    const killedAt = Date.now();
    await stop(run, 'SIGKILL');

    const survivor = await launch(appProfile, baseUrl() + '?debug#/home');
    const titles = await survivor.page.evaluate(() =>
      (window as unknown as { __app: { store: { allPages(): { title: string }[] } } }).__app.store.allPages().map((p) => p.title),
    );
    await stop(survivor, 'SIGTERM');
    const quick = titles.filter((title) => title.startsWith('Quick '));
    const shown = shownBy.by(killedAt);
    console.log(`creating pages at machine speed: ${Math.max(0, shown - quick.length)} of ${shown} shown pages lost`);
    expect(titles.length - quick.length).toBe(before);
    expect(new Set(quick)).toEqual(new Set(Array.from({ length: quick.length }, (_, i) => `Quick ${i}`)));
    expect(quick.length).toBeGreaterThanOrEqual(shownBy.by(killedAt - UNSAVED_WINDOW_MS));
  });

  it('keeps what was typed right before a reload', async () => {
    const run = await launch(appProfile, baseUrl() + '#/home');
    await openNewPage(run.page);
    const body = run.page.locator('.block-editor');
    await clickBody(run.page);
    await run.page.keyboard.type('reloaded at once');
    await run.page.reload();
    await run.page.waitForSelector('html[data-ready="true"]');
    await expect.poll(() => body.textContent()).toBe('reloaded at once');
    await stop(run, 'SIGTERM');
  });

  it('keeps a paste shown right before a reload, every time, also where the database lives in memory', async () => {
    // A private window's database is kept in memory, and there a write asked for only as the page
    // goes away was dropped in about a third of such reloads.
    const { page, context, errors } = await openApp('#/home');
    const body = page.locator('.block-editor');
    for (let round = 0; round < 6; round += 1) {
      await openNewPage(page);
      await clickBody(page);
      const text = `round ${round} ${'pasted '.repeat(4000)}`.trim();
      await page.evaluate((html) => {
        const data = new DataTransfer();
        data.setData('text/html', html);
        document.querySelector('.block-editor')!.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      }, `<p>${text}</p>`);
      await expect.poll(() => body.textContent()).toBe(text);
      await page.reload();
      await page.waitForSelector('html[data-ready="true"]');
      await expect.poll(() => body.textContent()).toBe(text);
    }
    expect(errors).toEqual([]);
    await context.close();
  });
});
