import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';

/** Builds the table layout alone over a large generated database, for the table benchmark. */
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  plugins: [react()],
  // HARNESS_MINIFY=0 keeps function names readable in profiles.
  build: { outDir: process.env.HARNESS_OUT ?? '/tmp/kelpmill-table-harness', emptyOutDir: true, minify: process.env.HARNESS_MINIFY !== '0' },
});
