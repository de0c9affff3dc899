// The block editor in Chromium beside a bare ProseMirror editor over the same document, schema and style
// sheet, in the same run: keystroke latency (key event to the next paint) on pages of 100, 2,000 and
// 10,000 blocks, p50 and p95 and our ratio to the bare editor; Enter then Tab at the end of lists nested
// 50, 100 and 200 levels deep (linear in the depth when the time per level stays flat); and the time to
// open a 2,000-block page from the browser database. Figures only; nothing is asserted.
// A paint waits for the next frame, so key-to-paint includes up to one frame of waiting; the editor's
// own transaction time is printed beside it. Functions handed to page.evaluate run in the page.
/* global window, document, requestAnimationFrame, MessageChannel */
import { launchHarnessBrowser, openHarnessPage, openTimes, percentile } from './harnessBrowser.mjs';

const KEYS = 200;
const OPENS = 7;
const DEPTHS = [50, 100, 200];

/** Records key-to-paint for every key and the time of every document-changing dispatch. */
function watchKeys() {
  const samples = [];
  const work = [];
  window.__latency = samples;
  window.__work = work;
  // The editor's own share: applying the transaction, updating the DOM and writing the shared document.
  const view = window.__view;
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
}

async function keystrokes(context, url) {
  const page = await openHarnessPage(context, url);
  const middle = page.locator('.block-editor > p').nth(await page.locator('.block-editor > p').count() >> 1);
  await middle.click();
  await page.keyboard.press('End');
  await page.evaluate(watchKeys);
  for (let i = 0; i < KEYS; i += 1) await page.keyboard.type(i % 20 === 19 ? ' ' : 'abcdefghijklmnopqrs'[i % 19], { delay: 25 });
  await page.waitForTimeout(100);
  const samples = (await page.evaluate(() => window.__latency)).slice(10).sort((a, b) => a - b);
  const work = (await page.evaluate(() => window.__work)).slice(10).sort((a, b) => a - b);
  await page.close();
  return { samples, work };
}

/** Enter then Tab at the end of the deepest item, three times; the median key-to-paint of each key. */
async function deepList(context, url) {
  const page = await openHarnessPage(context, url);
  await page.locator('.block-editor li p').last().click();
  await page.keyboard.press('End');
  await page.evaluate(watchKeys);
  for (let i = 0; i < 3; i += 1) {
    await page.keyboard.press('Enter');
    await page.waitForTimeout(50);
    await page.keyboard.type(`new ${i}`);
    await page.keyboard.press('Home');
    await page.keyboard.press('Tab');
    await page.waitForTimeout(50);
    await page.keyboard.press('End');
  }
  await page.waitForTimeout(100);
  const samples = await page.evaluate(() => window.__latency);
  await page.close();
  // Per round: Enter, the typed keys, Home, Tab, End.
  const perRound = samples.length / 3;
  const round = (offset) => [0, 1, 2].map((i) => samples[i * perRound + offset]).sort((a, b) => a - b)[1];
  return { enter: round(0), tab: round(perRound - 2) };
}

const fmt = (ms) => `${ms.toFixed(1)} ms`;

const run = await launchHarnessBrowser();
try {
  const context = await run.browser.newContext({ viewport: { width: 1100, height: 800 } });
  for (const blocks of [100, 2000, 10000]) {
    const ours = await keystrokes(context, `${run.url}?page=keys${blocks}&fill=${blocks}`);
    const bare = await keystrokes(context, `${run.url}?page=bare${blocks}&fill=${blocks}&bare`);
    const ratio = (p) => (percentile(ours.samples, p) / percentile(bare.samples, p)).toFixed(2);
    console.log(
      `keystroke to paint, ${String(blocks).padStart(5)} blocks: p50 ${fmt(percentile(ours.samples, 50))}, p95 ${fmt(percentile(ours.samples, 95))}; ` +
        `bare ProseMirror p50 ${fmt(percentile(bare.samples, 50))}, p95 ${fmt(percentile(bare.samples, 95))}; ratio p50 ${ratio(50)}×, p95 ${ratio(95)}× ` +
        `(editor transaction p95 ${percentile(ours.work, 95).toFixed(2)} ms, bare ${percentile(bare.work, 95).toFixed(2)} ms)`,
    );
  }
  for (const depth of DEPTHS) {
    const { enter, tab } = await deepList(context, `${run.url}?page=nest${depth}&fill=nest${depth}`);
    console.log(
      `list nested ${String(depth).padStart(3)} deep: Enter ${fmt(enter)}, Tab ${fmt(tab)} to paint ` +
        `(${((enter + tab) / depth).toFixed(2)} ms per level)`,
    );
  }
  const opens = await openTimes(context, `${run.url}?page=open2000&fill=2000`, OPENS);
  console.log(`open a 2000-block page from IndexedDB: median ${percentile(opens, 50).toFixed(0)} ms, best ${opens[0].toFixed(0)} ms, worst ${opens[opens.length - 1].toFixed(0)} ms (${OPENS} reloads)`);
  await context.close();
} finally {
  await run.stop();
}
