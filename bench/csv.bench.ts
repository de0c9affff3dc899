import { afterAll, bench, describe } from 'vitest';
import { inferColumn, parseCsvRecords } from '../databases/csv';
import { generatedCsv } from './csvFixture';

const text = generatedCsv(50 * 1024 * 1024);
const megabytes = Buffer.byteLength(text) / (1024 * 1024);
const timings: { ms: number; peakMb: number }[] = [];

function columns(records: readonly (readonly string[])[]): string[][] {
  const width = records[0]?.length ?? 0;
  const out: string[][] = Array.from({ length: width }, () => []);
  for (let r = 1; r < records.length; r++) {
    const record = records[r] ?? [];
    for (let c = 0; c < width; c++) out[c]?.push(record[c] ?? '');
  }
  return out;
}

describe(`CSV parse and inference of ${megabytes.toFixed(0)} MB`, () => {
  bench(
    'parseCsvRecords + inferColumn per column',
    () => {
      const before = process.memoryUsage().heapUsed;
      let peak = before;
      const t0 = performance.now();
      const records = parseCsvRecords(text);
      peak = Math.max(peak, process.memoryUsage().heapUsed);
      for (const cells of columns(records)) inferColumn(cells);
      peak = Math.max(peak, process.memoryUsage().heapUsed);
      timings.push({ ms: performance.now() - t0, peakMb: (peak - before) / (1024 * 1024) });
    },
    { iterations: 3, warmupIterations: 1, time: 0 },
  );
});

afterAll(() => {
  const best = Math.min(...timings.map((t) => t.ms));
  const peak = Math.max(...timings.map((t) => t.peakMb));
  console.log(`CSV: ${(megabytes / (best / 1000)).toFixed(1)} MB/s, heap growth up to ${peak.toFixed(0)} MB over the text`);
});
