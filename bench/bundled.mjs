// Bundles a benchmark module the way the application is bundled and imports it in plain Node:
// the test runner's module wrapping puts a getter call on every call between modules, which the
// application never pays and which would blur any ratio against a one-file baseline.
import { mkdirSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { basename, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { build } from 'vite';

/** Builds `entry` (a path under bench/), imports it and hands its exports to `use`. */
export async function withBundled(entry, use) {
  // Inside the project, so the bundle finds its packages in node_modules.
  mkdirSync('build', { recursive: true });
  const name = basename(entry).replace(/\.ts$/, '');
  const outDir = mkdtempSync(join('build', `bench-${name}-`));
  try {
    await build({
      configFile: false,
      logLevel: 'error',
      build: { ssr: entry, outDir, emptyOutDir: true, minify: false, rollupOptions: { output: { format: 'es' } } },
    });
    const file = readdirSync(outDir).find((f) => f === `${name}.js` || f === `${name}.mjs`);
    if (!file) throw new Error(`${entry} did not build`);
    return await use(await import(pathToFileURL(join(process.cwd(), outDir, file)).href));
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}
