// What the browser benchmarks share: the editor harness served, Chromium launched off the network,
// percentiles, and the time to open a stored page.
/* global window */
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { startHarness } from '../tests/editorHarness/serve.mjs';

const executablePath =
  process.env.KELPMILL_CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();

/** Builds and serves the editor harness and launches Chromium; `stop` ends both. */
export async function launchHarnessBrowser() {
  const harness = await startHarness();
  const browser = await chromium.launch({
    executablePath,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'],
  });
  return {
    url: harness.url,
    browser,
    stop: async () => {
      await browser.close();
      harness.stop();
    },
  };
}

/** The value at percentile `p` of an ascending list. */
export function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

/** A new tab on a harness address, once its editor is ready. */
export async function openHarnessPage(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"] .block-editor');
  return page;
}

/** Opens a harness page (filling and storing it the first time), then reloads it; the open times of the reloads, ascending. */
export async function openTimes(context, url, reloads) {
  const page = await openHarnessPage(context, url);
  await page.evaluate(() => window.__flush());
  const times = [];
  for (let i = 0; i < reloads; i += 1) {
    await page.reload();
    await page.waitForSelector('html[data-ready="true"] .block-editor');
    times.push(await page.evaluate(() => window.__openedMs));
  }
  await page.close();
  return times.sort((a, b) => a - b);
}
