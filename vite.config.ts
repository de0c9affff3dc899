/// <reference types="vitest/config" />
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

export default defineConfig({
  plugins: [react()],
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
