import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type Browser, type Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { CHROMIUM_ARGS, findChromium } from '../../tests/e2e/chromium';
import { serveTestPages, type TestPages } from '../../tests/pages/testPages';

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
    { stdio: ['ignore', 'ignore', 'pipe'] },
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
  return { browser, process: child, page };
}

/** Ends the browser process with a signal and waits until it has gone. */
async function stop({ process }: Launched, signal: NodeJS.Signals): Promise<void> {
  if (process.exitCode !== null || process.signalCode !== null) return;
  const exited = new Promise((resolve) => process.once('exit', resolve));
  process.kill(signal);
  await exited;
}

let pages: TestPages;
const profile = mkdtempSync(join(tmpdir(), 'kelpmill-crash-'));

beforeAll(async () => {
  pages = await serveTestPages();
});

afterAll(async () => {
  await pages?.close();
  rmSync(profile, { recursive: true, force: true });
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
});
