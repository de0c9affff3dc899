// Pasting Markdown into the block editor in Chromium: from the paste event to the next paint, for 128 KB,
// 512 KB and 1 MB of headings, lists, tables and code, into an empty page and (1 MB) into a page whose
// code is already highlighted. The baseline, measured in the same page on the same text, is converting it
// with marked and reading the HTML with the editor schema's own parser: the work no paste can skip.
// Figures only; nothing is asserted.
/* global window, document, requestAnimationFrame, MessageChannel, DataTransfer, ClipboardEvent */
import { launchHarnessBrowser, openHarnessPage } from './harnessBrowser.mjs';

const SIZES = [128, 512, 1024];
const RUNS = 3;

/** About `kilobytes` of Markdown made of sections with a heading, text, lists, a table and code. */
function markdown(kilobytes) {
  const sections = [];
  let size = 0;
  for (let i = 0; size < kilobytes * 1024; i += 1) {
    const section =
      `## Section ${i}\n\nSome text with **bold**, _italic_ and a [link](https://example.com/${i}).\n\n` +
      `- first item\n- second item\n  - nested item\n\n1. one\n2. two\n\n` +
      `| a | b | c |\n|---|---|---|\n| ${i} | x | y |\n\n` +
      '```js\nlet value = ' + i + ';\n```\n\n';
    sections.push(section);
    size += section.length;
  }
  return sections.join('');
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[sorted.length >> 1];
}

/** Pastes Markdown as the clipboard would hand it over. */
function paste(page, text) {
  return page.evaluate((md) => {
    const data = new DataTransfer();
    data.setData('text/plain', md);
    document.querySelector('.block-editor').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

async function pasteOnce(context, url, text, highlighted) {
  const page = await openHarnessPage(context, url);
  await page.click('.block-editor');
  // A paste comes a moment after the page opens, once the converters have loaded; one before waits for them.
  await page.evaluate(() => window.__pasteReady());
  if (highlighted) {
    // A page that already shows highlighted code has its grammars loaded: a paste's code is highlighted at once.
    await paste(page, '```js\nlet ready = true;\n```\n\nready\n');
    await page.waitForSelector('.block-editor .hljs-keyword');
  }
  const baseline = await page.evaluate((md) => window.__pasteBaseline(md), text);
  const pasted = await page.evaluate(
    (md) =>
      new Promise((resolve) => {
        const data = new DataTransfer();
        data.setData('text/plain', md);
        const start = performance.now();
        document.querySelector('.block-editor').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        const handled = performance.now() - start;
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => resolve({ handled, painted: performance.now() - start, blocks: window.__editor.state.doc.childCount });
          channel.port2.postMessage(null);
        });
      }),
    text,
  );
  await page.close();
  if (pasted.blocks < 100) throw new Error(`the paste did not land at once (${pasted.blocks} blocks)`);
  return { baseline, ...pasted };
}

const run = await launchHarnessBrowser();
try {
  const context = await run.browser.newContext({ viewport: { width: 1100, height: 800 } });
  const cases = [...SIZES.map((kilobytes) => ({ kilobytes, highlighted: false })), { kilobytes: 1024, highlighted: true }];
  for (const { kilobytes, highlighted } of cases) {
    const text = markdown(kilobytes);
    const runs = [];
    for (let attempt = 0; attempt < RUNS; attempt += 1) {
      runs.push(await pasteOnce(context, `${run.url}?page=paste${kilobytes}${highlighted ? 'h' : ''}x${attempt}`, text, highlighted));
    }
    const painted = median(runs.map((r) => r.painted));
    const baseline = median(runs.map((r) => r.baseline));
    console.log(
      `paste ${String(kilobytes).padStart(4)} KB of Markdown${highlighted ? ' into a page with highlighted code' : ''} (${runs[0].blocks} blocks): ` +
        `painted in ${painted.toFixed(0)} ms (handled ${median(runs.map((r) => r.handled)).toFixed(0)} ms); ` +
        `marked + schema parse ${baseline.toFixed(0)} ms; ratio ${(painted / baseline).toFixed(1)}×`,
    );
  }
  await context.close();
} finally {
  await run.stop();
}
