// Export of a 10,000-page workspace to a ZIP, and a backup and its checked read with 100 MB of
// files, each against bare fflate on the same bytes. Figures only.
import { afterAll, bench, describe } from 'vitest';
import { strToU8, unzipSync, zipSync } from 'fflate';
import * as Y from 'yjs';
import type { Block } from '../core/blocks';
import { exportPages, markdownPage, type ExportSources } from '../transfer';
import { readBackup, writeBackup, type ManifestFile } from '../files';

const PAGES = 10_000;
const FILE_MB = 100;

function body(n: number): Block[] {
  const text = (value: string, ...marks: string[]): Block => ({ type: 'text', text: value, marks: marks.map((type) => ({ type })) });
  return [
    { type: 'heading', attrs: { level: 2 }, content: [text(`Section ${n}`)] },
    { type: 'paragraph', content: [text('Some '), text('bold', 'bold'), text(' words and a [bracket] or two, '.repeat(6))] },
    { type: 'bulletList', content: [1, 2, 3].map((i) => ({ type: 'listItem', content: [{ type: 'paragraph', content: [text(`Point ${i} of page ${n}`)] }] })) },
    { type: 'codeBlock', attrs: { language: 'ts' }, content: [text(`const page = ${n};\nexport default page;`)] },
  ];
}

// Ten top-level pages with a thousand children each, every body already loaded.
const bodies = Array.from({ length: PAGES }, (_, n) => body(n));
const sources: ExportSources = {
  page: (id) => ({ id, title: `Page ${id}`, icon: null, databaseId: null }),
  children: (id) => (!id.includes('-') ? Array.from({ length: PAGES / 10 - 1 }, (_, n) => `${id}-${n}`) : []),
  records: () => [],
  inlineDatabases: () => [],
  loadBlocks: async (id) => bodies[Number(id.replace(/\D/g, '')) % PAGES] ?? [],
  loadSynced: async () => [],
  storedFile: async () => null,
  databaseTable: () => null,
  databaseCsv: () => null,
  rowProperties: () => [],
};
const tops = Array.from({ length: 10 }, (_, n) => `top${n}`);

const context = { pageLink: () => null, fileUrl: (src: string) => src, database: () => null, synced: () => [] };
const bareFiles = Object.fromEntries(bodies.map((blocks, n) => [`Page ${n}.md`, strToU8(markdownPage(`Page ${n}`, blocks, context))]));
const bareBytes = Object.values(bareFiles).reduce((sum, bytes) => sum + bytes.length, 0);

// Files that compress like photos do (not at all), plus the documents of a small workspace.
const files: [ManifestFile, Uint8Array][] = Array.from({ length: 10 }, (_, n) => {
  const bytes = new Uint8Array((FILE_MB / 10) * 1024 * 1024);
  for (let i = 0; i < bytes.length; i += 65_536) crypto.getRandomValues(bytes.subarray(i, Math.min(bytes.length, i + 65_536)));
  return [{ id: `file${n}`, name: `photo ${n}.jpg`, type: 'image/jpeg', size: bytes.length, path: `files/file${n}` }, bytes];
});
const doc = new Y.Doc();
doc.getMap('pages').set('a', 'b');
const docs: [string, Uint8Array][] = [['workspace', Y.encodeStateAsUpdate(doc)]];

const figures: Record<string, { ms: number; peakMb: number }[]> = {};
function timed(name: string, run: () => unknown | Promise<unknown>) {
  return async () => {
    const before = process.memoryUsage().heapUsed + process.memoryUsage().arrayBuffers;
    const t0 = performance.now();
    await run();
    const after = process.memoryUsage().heapUsed + process.memoryUsage().arrayBuffers;
    (figures[name] ??= []).push({ ms: performance.now() - t0, peakMb: Math.max(0, after - before) / (1024 * 1024) });
  };
}

let archive: Uint8Array = new Uint8Array();
describe(`export of ${PAGES} pages and a backup with ${FILE_MB} MB of files`, () => {
  const options = { iterations: 3, warmupIterations: 1, time: 0 };
  bench('exportPages to ZIP', timed('export', () => exportPages(sources, tops, 'markdown', true, 'Workspace')), options);
  bench('bare zipSync of the same texts', timed('bareZip', () => zipSync(bareFiles, { level: 6 })), options);
  bench('writeBackup', timed('backup', () => (archive = writeBackup('W', 1, docs, files))), options);
  // The photos are stored, as the backup does; the baseline is fflate doing just that.
  bench('bare zipSync of the same files', timed('bareBackup', () => zipSync(Object.fromEntries(files.map(([file, bytes]) => [file.path, [bytes, { level: 0 }]])), { level: 6 })), options);
  bench('readBackup (checked)', timed('restore', () => readBackup(archive)), options);
  bench('bare unzipSync', timed('bareRestore', () => unzipSync(archive)), options);
});

afterAll(() => {
  const best = (name: string) => Math.min(...(figures[name] ?? []).map((figure) => figure.ms));
  const peak = (name: string) => Math.max(...(figures[name] ?? []).map((figure) => figure.peakMb));
  const mb = bareBytes / (1024 * 1024);
  console.log(`export: ${PAGES} pages, ${mb.toFixed(1)} MB of Markdown at ${(mb / (best('export') / 1000)).toFixed(1)} MB/s, ${(best('export') / best('bareZip')).toFixed(2)}× bare zip, memory growth ${peak('export').toFixed(0)} MB`);
  console.log(`backup: ${FILE_MB} MB of files in ${best('backup').toFixed(0)} ms, ${(best('backup') / best('bareBackup')).toFixed(2)}× bare zip, memory growth ${peak('backup').toFixed(0)} MB`);
  console.log(`restore read: ${best('restore').toFixed(0)} ms, ${(best('restore') / best('bareRestore')).toFixed(2)}× bare unzip, memory growth ${peak('restore').toFixed(0)} MB`);
});
