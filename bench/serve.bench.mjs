// How fast the shell answers from its brotli-packed assets: every file of dist/ fetched
// from the real binary in serve mode, first request and warm repeats.
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';

const binary = process.env.KELPMILL_BINARY ?? 'build/shell/kelpmill';
const repeats = 20;

function listFiles(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? listFiles(path) : [path];
  });
}

// A folder of its own, so the run never touches the user's data.
const dataDir = mkdtempSync(join(tmpdir(), 'kelpmill-bench-'));
const child = spawn(binary, ['--serve', '--port', '0', '--data-dir', dataDir], { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((resolve, reject) => {
  const timer = setTimeout(() => reject(new Error('server did not start')), 15000);
  child.stdout.on('data', (chunk) => {
    const match = /http:\/\/127\.0\.0\.1:\d+\//.exec(chunk.toString());
    if (match) {
      clearTimeout(timer);
      resolve(match[0]);
    }
  });
});

try {
  const files = listFiles('dist').map((path) => '/' + relative('dist', path));
  let bytes = 0;
  const started = performance.now();
  for (const path of files) bytes += (await (await fetch(base + path.slice(1))).arrayBuffer()).byteLength;
  const first = performance.now() - started;
  const main = files.find((path) => /\/assets\/index-.*\.js$/.test(path));
  const warm = performance.now();
  for (let i = 0; i < repeats; i += 1) await (await fetch(base + main.slice(1))).arrayBuffer();
  const perMain = (performance.now() - warm) / repeats;
  const mainSize = statSync(join('dist', main)).size;
  console.log(`files served:            ${files.length}`);
  console.log(`bytes served:            ${(bytes / 1e6).toFixed(2)} MB in ${first.toFixed(1)} ms (${(bytes / 1e3 / first).toFixed(1)} MB/s)`);
  console.log(`main module:             ${(mainSize / 1e6).toFixed(2)} MB, ${perMain.toFixed(2)} ms per request (${(mainSize / 1e3 / perMain).toFixed(1)} MB/s)`);
} finally {
  if (child.exitCode === null && child.signalCode === null) {
    const exited = new Promise((resolve) => child.once('exit', resolve));
    child.kill('SIGTERM');
    await exited;
  }
  rmSync(dataDir, { recursive: true, force: true });
}
