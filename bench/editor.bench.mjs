// The block editor in Chromium: keystroke latency (key event to the next paint) on pages of 100 and
// 2,000 blocks, p50 and p95 against one 16 ms frame; and the time to open a 2,000-block page from
// the browser database. Figures only; nothing is asserted.
// A paint waits for the next frame, so key-to-paint includes up to one frame of waiting; the editor's
// own transaction time is printed beside it. Functions handed to page.evaluate run in the page.
/* global window, document, requestAnimationFrame, MessageChannel */
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { startHarness } from '../tests/editorHarness/serve.mjs';

const KEYS = 200;
const OPENS = 7;
const executablePath =
  process.env.KELPMILL_CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

async function openPage(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"] .block-editor');
  return page;
}

async function keystrokes(context, url) {
  const page = await openPage(context, url);
  const middle = page.locator('.block-editor > p').nth(await page.locator('.block-editor > p').count() >> 1);
  await middle.click();
  await page.keyboard.press('End');
  await page.evaluate(() => {
    const samples = [];
    const work = [];
    window.__latency = samples;
    window.__work = work;
    // The editor's own share: applying the transaction, updating the DOM and writing the shared document.
    const view = window.__editor.view;
    const dispatch = view.dispatch.bind(view);
    view.dispatch = (tr) => {
      const start = performance.now();
      dispatch(tr);
      if (tr.docChanged) work.push(performance.now() - start);
    };
    // The frame after the key's handlers is painted before a task queued from its animation frame runs.
    document.addEventListener(
      'keydown',
      (event) => {
        const start = event.timeStamp;
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => samples.push(performance.now() - start);
          channel.port2.postMessage(null);
        });
      },
      true,
    );
  });
  for (let i = 0; i < KEYS; i += 1) await page.keyboard.type(i % 20 === 19 ? ' ' : 'abcdefghijklmnopqrs'[i % 19], { delay: 25 });
  await page.waitForTimeout(100);
  const samples = (await page.evaluate(() => window.__latency)).slice(10).sort((a, b) => a - b);
  const work = (await page.evaluate(() => window.__work)).slice(10).sort((a, b) => a - b);
  await page.close();
  return { samples, work };
}

async function openTimes(context, url) {
  const page = await openPage(context, url);
  await page.evaluate(() => window.__flush());
  const times = [];
  for (let i = 0; i < OPENS; i += 1) {
    await page.reload();
    await page.waitForSelector('html[data-ready="true"] .block-editor');
    times.push(await page.evaluate(() => window.__openedMs));
  }
  await page.close();
  return times.sort((a, b) => a - b);
}

const harness = await startHarness();
const browser = await chromium.launch({
  executablePath,
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'],
});
try {
  const context = await browser.newContext({ viewport: { width: 1100, height: 800 } });
  for (const blocks of [100, 2000]) {
    const { samples, work } = await keystrokes(context, `${harness.url}?page=keys${blocks}&fill=${blocks}`);
    const p50 = percentile(samples, 50);
    const p95 = percentile(samples, 95);
    console.log(
      `keystroke to paint, ${String(blocks).padStart(4)} blocks: p50 ${p50.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms ` +
        `(${samples.length} keys; p95 ${p95 <= 16 ? 'within' : 'over'} one 16 ms frame); ` +
        `editor transaction p50 ${percentile(work, 50).toFixed(2)} ms, p95 ${percentile(work, 95).toFixed(2)} ms`,
    );
  }
  const opens = await openTimes(context, `${harness.url}?page=open2000&fill=2000`);
  console.log(`open a 2000-block page from IndexedDB: median ${percentile(opens, 50).toFixed(0)} ms, best ${opens[0].toFixed(0)} ms, worst ${opens[opens.length - 1].toFixed(0)} ms (${OPENS} reloads)`);
  await context.close();
} finally {
  await browser.close();
  harness.stop();
}
