// Builds a harness page (the block editor's unless another Vite config is named) into a temporary folder
// and serves it with Vite's preview server.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const VITE = 'node_modules/vite/bin/vite.js';
const CONFIG = 'tests/editorHarness/vite.config.ts';

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function run(args, env) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, args, { env, stdio: ['ignore', 'ignore', 'inherit'] });
    child.on('exit', (code) => (code === 0 ? resolve() : reject(new Error(`vite ${args[1]} exited with ${code}`))));
  });
}

/** Builds and serves the harness of a Vite config; resolves with its address and a stop function. */
export async function startHarness(config = CONFIG) {
  const out = mkdtempSync(join(tmpdir(), 'kelpmill-editor-'));
  const env = { ...process.env, HARNESS_OUT: out };
  await run([VITE, 'build', '--config', config, '--logLevel', 'error'], env);
  const port = await freePort();
  const child = spawn(process.execPath, [VITE, 'preview', '--config', config, '--port', String(port), '--strictPort', '--host', '127.0.0.1'], {
    env,
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const url = `http://127.0.0.1:${port}/`;
  const stop = () => {
    child.kill('SIGTERM');
    rmSync(out, { recursive: true, force: true });
  };
  for (let attempt = 0; attempt < 100; attempt += 1) {
    try {
      if ((await fetch(url)).ok) return { url, stop };
    } catch {
      // not listening yet
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  stop();
  throw new Error(`the harness of ${config} did not start within 10 s`);
}
