/// <reference types="vitest/config" />
import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';

/** The modules the entry imports at once; the page asks for them while it is parsed. */
const FIRST_CHUNKS = ['/core/layout/launch.tsx', '/databases/store/index.ts'];

/**
 * Lets the page fetch and compile the interface's first chunks while it is parsed, before the
 * entry imports them: the entry waits for the database to answer first, so its answer is not
 * kept behind the interface's code running.
 */
function preloadFirstChunks(): Plugin {
  return {
    name: 'preload-first-chunks',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(html, { bundle }) {
        if (!bundle) return html;
        const files = new Set<string>();
        const styles = new Set<string>();
        const add = (fileName: string): void => {
          const chunk = bundle[fileName];
          // The entry's own files are on the page already.
          if (!chunk || chunk.type !== 'chunk' || chunk.isEntry || files.has(fileName)) return;
          files.add(fileName);
          chunk.viteMetadata?.importedCss.forEach((css) => styles.add(css));
          chunk.imports.forEach(add);
        };
        for (const chunk of Object.values(bundle)) {
          if (chunk.type === 'chunk' && FIRST_CHUNKS.some((path) => chunk.moduleIds.some((id) => id.endsWith(path)))) add(chunk.fileName);
        }
        return [
          ...[...files].map((file) => ({ tag: 'link', attrs: { rel: 'modulepreload', crossorigin: true, href: `/${file}` }, injectTo: 'head' as const })),
          ...[...styles].map((file) => ({ tag: 'link', attrs: { rel: 'preload', as: 'style', crossorigin: true, href: `/${file}` }, injectTo: 'head' as const })),
        ];
      },
    },
  };
}

export default defineConfig({
  plugins: [react(), preloadFirstChunks()],
  base: '/',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // The shell embeds every file; inlining small assets would only hide them in the bundle.
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 4096,
  },
  test: {
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules/**', 'dist/**', 'build/**', 'shell/**'],
    environment: 'node',
    setupFiles: ['tests/setup.ts'],
    // Several suites share this machine at once; a test that drives a whole editor may wait its turn.
    testTimeout: 20_000,
    // Plain .bench.mjs scripts are run by scripts/bench.sh with node, not by Vitest.
    benchmark: { include: ['**/*.bench.ts'], exclude: ['node_modules/**', 'dist/**', 'build/**'] },
  },
});
