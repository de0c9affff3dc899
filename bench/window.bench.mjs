// Window to first painted page: ten cold starts of the real window (fresh data folder each
// time) under one Xvfb, beside the floor of the same run (the window on screen, before the
// page), with the share of the page's time spent decompressing the packed assets.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const binary = process.env.KELPMILL_BINARY ?? 'build/shell/kelpmill';
const runs = 10;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function startXvfb() {
  const server = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1400x900x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const display = await new Promise((resolve, reject) => {
    server.stdout.once('data', (chunk) => resolve(`:${chunk.toString().trim()}`));
    server.once('exit', () => reject(new Error('Xvfb did not start')));
  });
  return { server, display };
}

async function coldStart(display) {
  const dir = mkdtempSync(join(tmpdir(), 'kelpmill-bench-'));
  const log = join(dir, 'events');
  const started = performance.now();
  const child = spawn(binary, ['--data-dir', join(dir, 'data')], {
    stdio: 'ignore',
    env: { ...process.env, DISPLAY: display, GTK_A11Y: 'none', KELPMILL_EVENT_LOG: log },
  });
  let shown = null;
  let ready = null;
  let decompress = null;
  try {
    while (performance.now() - started < 60000) {
      const text = existsSync(log) ? readFileSync(log, 'utf8') : '';
      if (shown === null && /^shown$/m.test(text)) shown = performance.now() - started;
      if (ready === null && /^ready$/m.test(text)) ready = performance.now() - started;
      const assets = /^assets (\d+) files in ([\d.]+) ms$/m.exec(text);
      if (assets) {
        decompress = Number(assets[2]);
        break;
      }
      await sleep(2);
    }
  } finally {
    child.kill('SIGKILL');
    await new Promise((resolve) => child.once('exit', resolve));
    rmSync(dir, { recursive: true, force: true });
  }
  if (shown === null || ready === null || decompress === null) throw new Error('the window never drew its page');
  return { shown, ready, decompress };
}

if (!existsSync(binary)) {
  console.log(`no ${binary}: run make build`);
  process.exit(1);
}
const { server, display } = await startXvfb();
try {
  const results = [];
  for (let i = 0; i < runs; i += 1) results.push(await coldStart(display));
  const shown = median(results.map((r) => r.shown));
  const ready = median(results.map((r) => r.ready));
  const decompress = median(results.map((r) => r.decompress));
  console.log(`cold starts:                    ${runs}`);
  console.log(`window on screen (floor):       ${shown.toFixed(0)} ms median`);
  console.log(`first painted page:             ${ready.toFixed(0)} ms median (${(ready / shown).toFixed(2)}x the floor)`);
  console.log(`asset decompression:            ${decompress.toFixed(1)} ms median (${((decompress / ready) * 100).toFixed(1)} % of the page's time)`);
} finally {
  server.kill('SIGTERM');
}
