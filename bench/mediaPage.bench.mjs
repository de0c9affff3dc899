// A page of 200 pictures and 50 embedded videos (500 blocks) against a text-only page of as many
// blocks, measured in the same run: the time to open it from the browser database and the frame
// times while scrolling it from top to bottom. Pictures load lazily and embeds are lazy frames, so
// both should stay near the text page. Figures only; nothing is asserted.
/* global window, document, requestAnimationFrame, scrollBy, scrollY */
import { launchHarnessBrowser, openHarnessPage, openTimes, percentile } from './harnessBrowser.mjs';

const OPENS = 7;
const SCROLL_STEP = 60;
const FRAME = 1000 / 60;

const PAGES = [
  { label: 'text only, 500 blocks', query: 'page=benchtext&fill=500&host' },
  { label: '200 pictures + 50 embeds, 500 blocks', query: 'page=benchmedia&fill=media&host' },
];

/** Scrolls the page from top to bottom by a fixed step per frame; the frame times, ascending, and the height scrolled. */
async function scrollFrames(page) {
  return page.evaluate(
    (step) =>
      new Promise((resolve) => {
        window.scrollTo(0, 0);
        const frames = [];
        let last = performance.now();
        let still = 0;
        const next = () => {
          const now = performance.now();
          frames.push(now - last);
          last = now;
          const before = scrollY;
          scrollBy(0, step);
          // Pictures above may still grow the page as they arrive; the end is where scrolling stops moving.
          still = scrollY === before ? still + 1 : 0;
          if (still >= 10) {
            // The first frame waited for the call, the last ones at the bottom had nothing to do.
            resolve({ frames: frames.slice(1, -10).sort((a, b) => a - b), height: document.documentElement.scrollHeight });
            return;
          }
          requestAnimationFrame(next);
        };
        requestAnimationFrame(next);
      }),
    SCROLL_STEP,
  );
}

const run = await launchHarnessBrowser();
try {
  const context = await run.browser.newContext({ viewport: { width: 1100, height: 800 } });
  // Nothing leaves the machine: the players' own addresses are refused at once.
  await context.route((url) => !url.href.startsWith(run.url), (route) => route.abort());
  const results = [];
  for (const { label, query } of PAGES) {
    const url = `${run.url}?${query}`;
    const opens = await openTimes(context, url, OPENS);
    const page = await openHarnessPage(context, url);
    const { frames, height } = await scrollFrames(page);
    const counts = await page.evaluate(() => ({
      pictures: document.querySelectorAll('.media-image').length,
      loaded: [...document.querySelectorAll('.media-image')].filter((image) => image.complete && image.naturalWidth > 0).length,
      frames: document.querySelectorAll('iframe.embed-frame').length,
    }));
    await page.close();
    const result = { label, open: percentile(opens, 50), p50: percentile(frames, 50), p95: percentile(frames, 95), max: frames[frames.length - 1] };
    results.push(result);
    console.log(
      `${label}: open median ${result.open.toFixed(0)} ms (best ${opens[0].toFixed(0)}, worst ${opens[opens.length - 1].toFixed(0)}, ${OPENS} reloads); ` +
        `scrolling ${height} px: frame p50 ${result.p50.toFixed(1)} ms, p95 ${result.p95.toFixed(1)} ms, max ${result.max.toFixed(0)} ms, ` +
        `${frames.filter((t) => t > FRAME * 1.5).length} of ${frames.length} frames over 25 ms` +
        (counts.pictures > 0 ? `; ${counts.pictures} pictures (${counts.loaded} loaded by the end), ${counts.frames} frames` : ''),
    );
  }
  const [text, media] = results;
  console.log(
    `pictures and embeds against text only: open ${(media.open / text.open).toFixed(2)}×, ` +
      `scroll frame p50 ${(media.p50 / text.p50).toFixed(2)}×, p95 ${(media.p95 / text.p95).toFixed(2)}×`,
  );
  await context.close();
} finally {
  await run.stop();
}
