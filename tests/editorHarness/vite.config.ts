import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';

// The policy the shell serves the app with, so the harness runs under the same rules.
const POLICY = [
  "default-src 'self'",
  "script-src 'self'",
  "style-src 'self' 'unsafe-inline'",
  "img-src 'self' data: blob: https:",
  "media-src 'self' blob: https:",
  "font-src 'self' data:",
  "connect-src 'self'",
  'frame-src https:',
].join('; ');

/** Builds and serves the block editor alone, for the Chromium checks and the benchmark of the editor. */
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  plugins: [react()],
  // HARNESS_MINIFY=0 keeps function names readable in profiles.
  build: { outDir: process.env.HARNESS_OUT ?? '/tmp/kelpmill-editor-harness', emptyOutDir: true, minify: process.env.HARNESS_MINIFY !== '0' },
  preview: { headers: { 'Content-Security-Policy': POLICY } },
});
