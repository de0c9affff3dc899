import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { build, preview } from 'vite';

/**
 * The app built as it ships, with any extra pages built apart into the same folder (so they
 * share its origin without changing how its code is split), served on a free port.
 */
export async function serveBuild(extra: Readonly<Record<string, string>> = {}): Promise<{ base: string; close(): Promise<void> }> {
  const root = process.cwd();
  const outDir = mkdtempSync(join(tmpdir(), 'kelpmill-bench-'));
  const pages: Record<string, string> = {};
  for (const [name, path] of Object.entries(extra)) pages[name] = join(root, path);
  // The test runner's own environment would build React's development form, several times slower.
  const mode = process.env.NODE_ENV;
  process.env.NODE_ENV = 'production';
  try {
    await build({ root, logLevel: 'error', build: { outDir, emptyOutDir: true } });
    if (Object.keys(pages).length > 0) {
      await build({ root, logLevel: 'error', build: { outDir, emptyOutDir: false, rollupOptions: { input: pages } } });
    }
  } finally {
    if (mode === undefined) delete process.env.NODE_ENV;
    else process.env.NODE_ENV = mode;
  }
  const server = await preview({ root, logLevel: 'error', build: { outDir }, preview: { host: '127.0.0.1', port: 0 } });
  const base = server.resolvedUrls?.local[0];
  if (!base) throw new Error('the benchmark server has no address');
  return {
    base,
    close: async () => {
      await server.close();
      rmSync(outDir, { recursive: true, force: true });
    },
  };
}
