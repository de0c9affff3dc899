import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { build, preview } from 'vite';

/** Small pages built from the app's own modules, served until `close` is called. */
export interface TestPages {
  /** The address of a page under tests/pages, for example "storage.html". */
  url(page: string): string;
  close(): Promise<void>;
}

/** Builds the test pages for production, as the app is built, and serves them on a free port. */
export async function serveTestPages(): Promise<TestPages> {
  const outDir = mkdtempSync(join(tmpdir(), 'kelpmill-pages-'));
  const root = process.cwd();
  await build({
    root,
    configFile: false,
    logLevel: 'error',
    build: { outDir, emptyOutDir: true, rollupOptions: { input: join(root, 'tests/pages/storage.html') } },
  });
  const server = await preview({
    root,
    configFile: false,
    logLevel: 'error',
    build: { outDir },
    preview: { host: '127.0.0.1', port: 0 },
  });
  const base = server.resolvedUrls?.local[0];
  if (!base) throw new Error('the test page server has no address');
  return {
    url: (page) => `${base}tests/pages/${page}`,
    close: async () => {
      await server.close();
      rmSync(outDir, { recursive: true, force: true });
    },
  };
}
