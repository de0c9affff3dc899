// The block editor in Chromium beside a bare ProseMirror editor over the same document, schema and style
// sheet, in the same run: keystroke latency (key event to the next paint) on pages of 100, 2,000 and
// 10,000 blocks, p50 and p95 and our ratio to the bare editor; Enter then Tab at the end of lists nested
// 50 to 400 levels deep, beside the bare editor with the same list commands (linear in the depth when the
// cost of each added level stays flat); and the time to open a 2,000-block page from the browser
// database. Figures only; nothing is asserted.
// Ours and the bare editor are open side by side, each in its own browser context (its own renderer),
// and take turns key by key, the first of each pair alternating, after a warm-up neither is timed on:
// whatever else loads the machine meanwhile falls on both alike. Each key waits for the previous key's
// paint and a short pause, so no key queues behind another.
// A paint waits for the next frame, so key-to-paint includes up to one frame of waiting; the editor's
// own transaction time is printed beside it. Functions handed to page.evaluate run in the page.
/* global window, document, requestAnimationFrame, MessageChannel */
import { launchHarnessBrowser, openHarnessPage, openTimes, percentile } from './harnessBrowser.mjs';

/** Timed keys per editor and page size, after WARM_UP untimed ones. */
const KEYS = { 100: 300, 2000: 500, 10000: 160 };
const WARM_UP = 30;
/** Between a key's paint and the next key, as between a typist's keys. */
const PAUSE_MS = 30;
const OPENS = 7;
const DEPTHS = [50, 100, 200, 400];
const ROUNDS = 3;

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
      const key = event.key;
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => samples.push({ key, ms: performance.now() - start });
        channel.port2.postMessage(null);
      });
    },
    true,
  );
}

/** Resolves once the page has painted `count` keys since watchKeys, then waits `pause` ms. */
function painted([count, pause]) {
  return new Promise((resolve) => {
    const check = () => (window.__latency.length >= count ? setTimeout(resolve, pause) : setTimeout(check, 2));
    check();
  });
}

/** An editor tab with the caret at the end of its middle paragraph, its keys watched. */
async function typingTab(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 800 } });
  const page = await openHarnessPage(context, url);
  const paragraphs = page.locator('.block-editor > p');
  await paragraphs.nth((await paragraphs.count()) >> 1).click();
  await page.keyboard.press('End');
  await page.evaluate(watchKeys);
  let sent = 0;
  return {
    async key(i) {
      await page.keyboard.press(i % 20 === 19 ? ' ' : 'abcdefghijklmnopqrs'[i % 19]);
      sent += 1;
      await page.evaluate(painted, [sent, PAUSE_MS]);
    },
    async results(skip) {
      const samples = (await page.evaluate(() => window.__latency)).slice(skip).map((s) => s.ms);
      const work = (await page.evaluate(() => window.__work)).slice(skip);
      await context.close();
      return { samples: samples.sort((a, b) => a - b), work: work.sort((a, b) => a - b) };
    },
  };
}

/** Ours and the bare editor over the same page, typing in turns; each one's sorted latencies and transaction times. */
async function keystrokes(browser, base, blocks) {
  const ours = await typingTab(browser, `${base}?page=keys${blocks}&fill=${blocks}`);
  const bare = await typingTab(browser, `${base}?page=bare${blocks}&fill=${blocks}&bare`);
  const keys = KEYS[blocks];
  for (let i = 0; i < WARM_UP + keys; i += 1) {
    const pair = i % 2 === 0 ? [ours, bare] : [bare, ours];
    for (const tab of pair) await tab.key(i);
  }
  return { ours: await ours.results(WARM_UP), bare: await bare.results(WARM_UP) };
}

/** Enter then Tab at the end of the deepest item, ROUNDS times; the median key-to-paint of each key and of the editor's transactions. */
async function deepList(context, url) {
  const page = await openHarnessPage(context, url);
  // Deep enough, the last item is indented past the page's edge, out of reach of a click.
  await page.evaluate(() => {
    const view = window.__view;
    const { selection, doc } = view.state;
    let end = 0;
    doc.descendants((node, pos, parent) => {
      if (node.isTextblock && parent?.type.name === 'listItem') end = pos + node.nodeSize - 1;
    });
    view.dispatch(view.state.tr.setSelection(selection.constructor.near(doc.resolve(end))).scrollIntoView());
    view.focus();
  });
  await page.evaluate(watchKeys);
  let sent = 0;
  const press = async (key) => {
    await page.keyboard.press(key);
    sent += 1;
    await page.evaluate(painted, [sent, 50]);
  };
  for (let i = 0; i < ROUNDS; i += 1) {
    await press('Enter');
    for (const key of ['n', 'e', 'w']) await press(key);
    await press('Home');
    await press('Tab');
    await press('End');
  }
  const samples = await page.evaluate(() => window.__latency);
  await page.close();
  const median = (key) => {
    const times = samples.filter((s) => s.key === key).map((s) => s.ms);
    return times.sort((a, b) => a - b)[times.length >> 1];
  };
  return { enter: median('Enter'), tab: median('Tab') };
}

const fmt = (ms) => `${ms.toFixed(1)} ms`;

const run = await launchHarnessBrowser();
try {
  for (const blocks of [100, 2000, 10000]) {
    const { ours, bare } = await keystrokes(run.browser, run.url, blocks);
    const ratio = (p) => (percentile(ours.samples, p) / percentile(bare.samples, p)).toFixed(2);
    console.log(
      `keystroke to paint, ${String(blocks).padStart(5)} blocks (${ours.samples.length} keys each): ` +
        `p50 ${fmt(percentile(ours.samples, 50))}, p95 ${fmt(percentile(ours.samples, 95))}; ` +
        `bare ProseMirror p50 ${fmt(percentile(bare.samples, 50))}, p95 ${fmt(percentile(bare.samples, 95))}; ratio p50 ${ratio(50)}×, p95 ${ratio(95)}× ` +
        `(editor transaction p50 ${percentile(ours.work, 50).toFixed(2)} ms, p95 ${percentile(ours.work, 95).toFixed(2)} ms; ` +
        `bare ${percentile(bare.work, 50).toFixed(2)} ms, ${percentile(bare.work, 95).toFixed(2)} ms)`,
    );
  }
  const context = await run.browser.newContext({ viewport: { width: 1100, height: 800 } });
  let previous = null;
  for (const depth of DEPTHS) {
    const ours = await deepList(context, `${run.url}?page=nest${depth}&fill=nest${depth}`);
    const bare = await deepList(context, `${run.url}?page=barenest${depth}&fill=nest${depth}&bare`);
    const both = ours.enter + ours.tab;
    // The cost of each level added since the last depth: flat when the work is linear in the depth.
    const added = previous ? `, ${((both - previous.both) / (depth - previous.depth)).toFixed(2)} ms per added level` : '';
    console.log(
      `list nested ${String(depth).padStart(3)} deep: Enter ${fmt(ours.enter)}, Tab ${fmt(ours.tab)} to paint ` +
        `(${(both / depth).toFixed(2)} ms per level${added}); bare ProseMirror Enter ${fmt(bare.enter)}, Tab ${fmt(bare.tab)} ` +
        `(ratio ${(both / (bare.enter + bare.tab)).toFixed(2)}×)`,
    );
    previous = { depth, both };
  }
  const opens = await openTimes(context, `${run.url}?page=open2000&fill=2000`, OPENS);
  console.log(`open a 2000-block page from IndexedDB: median ${percentile(opens, 50).toFixed(0)} ms, best ${opens[0].toFixed(0)} ms, worst ${opens[opens.length - 1].toFixed(0)} ms (${OPENS} reloads)`);
  await context.close();
} finally {
  await run.stop();
}
