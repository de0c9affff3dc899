// The formula benchmark bundled the way the application is, then run in plain Node: the test
// runner's module wrapping puts a getter call on every call between modules, which costs the
// engine (spread over many modules) far more than the one-file hand-written baseline, and
// the application never pays it. Figures only; nothing is asserted.
import { mkdirSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { build } from 'vite';

// Inside the project, so the bundle finds the baselines' packages in node_modules.
mkdirSync('build', { recursive: true });
const outDir = mkdtempSync(join('build', 'bench-formulas-'));
try {
  await build({
    configFile: false,
    logLevel: 'error',
    build: { ssr: 'bench/formulaBaselines.ts', outDir, emptyOutDir: true, minify: false, rollupOptions: { output: { format: 'es' } } },
  });
  const file = readdirSync(outDir).find((name) => /^formulaBaselines\.m?js$/.test(name));
  if (!file) throw new Error('the formula benchmark did not build');
  const { measureFormulas } = await import(pathToFileURL(join(process.cwd(), outDir, file)).href);
  console.log(`formulas over 100 000 rows, side by side (bundled):`);
  for (const line of measureFormulas()) console.log(`  ${line}`);
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
