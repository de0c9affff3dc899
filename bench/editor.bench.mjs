// The block editor in Chromium: keystroke latency (key event to the next paint) on pages of 100 and
// 2,000 blocks, p50 and p95 against one 16 ms frame; and the time to open a 2,000-block page from
// the browser database. Figures only; nothing is asserted.
// A paint waits for the next frame, so key-to-paint includes up to one frame of waiting; the editor's
// own transaction time is printed beside it. Functions handed to page.evaluate run in the page.
/* global window, document, requestAnimationFrame, MessageChannel */
import { launchHarnessBrowser, openHarnessPage, openTimes, percentile } from './harnessBrowser.mjs';

const KEYS = 200;
const OPENS = 7;
async function keystrokes(context, url) {
  const page = await openHarnessPage(context, url);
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

const run = await launchHarnessBrowser();
try {
  const context = await run.browser.newContext({ viewport: { width: 1100, height: 800 } });
  for (const blocks of [100, 2000]) {
    const { samples, work } = await keystrokes(context, `${run.url}?page=keys${blocks}&fill=${blocks}`);
    const p50 = percentile(samples, 50);
    const p95 = percentile(samples, 95);
    console.log(
      `keystroke to paint, ${String(blocks).padStart(4)} blocks: p50 ${p50.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms ` +
        `(${samples.length} keys; p95 ${p95 <= 16 ? 'within' : 'over'} one 16 ms frame); ` +
        `editor transaction p50 ${percentile(work, 50).toFixed(2)} ms, p95 ${percentile(work, 95).toFixed(2)} ms`,
    );
  }
  const opens = await openTimes(context, `${run.url}?page=open2000&fill=2000`, OPENS);
  console.log(`open a 2000-block page from IndexedDB: median ${percentile(opens, 50).toFixed(0)} ms, best ${opens[0].toFixed(0)} ms, worst ${opens[opens.length - 1].toFixed(0)} ms (${OPENS} reloads)`);
  await context.close();
} finally {
  await run.stop();
}
