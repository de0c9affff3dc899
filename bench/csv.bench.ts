import { afterAll, bench, describe } from 'vitest';
import { convertCell, inferColumn, parseCsvRecords, type ColumnType } from '../databases/csv';
import { wideCsv } from './csvFixture';

// Parsing, column inference and cell conversion of a 40 MB, 20-column file, each timed on its
// own and together, against the time it takes only to read every character of the text.
const text = wideCsv(40 * 1024 * 1024);
const megabytes = Buffer.byteLength(text) / (1024 * 1024);
const best: Record<string, number> = {};
let inferred: ColumnType[] = [];

function columns(records: readonly (readonly string[])[]): string[][] {
  const width = records[0]?.length ?? 0;
  const out: string[][] = Array.from({ length: width }, () => []);
  for (let r = 1; r < records.length; r++) {
    const record = records[r] ?? [];
    for (let c = 0; c < width; c++) out[c]?.push(record[c] ?? '');
  }
  return out;
}

function time<T>(label: string, work: () => T): T {
  const t0 = performance.now();
  const result = work();
  best[label] = Math.min(best[label] ?? Infinity, performance.now() - t0);
  return result;
}

describe(`CSV of ${megabytes.toFixed(0)} MB, 20 columns`, () => {
  bench(
    'read, parse, infer, convert',
    () => {
      time('floor: read every character', () => {
        let sum = 0;
        for (let i = 0; i < text.length; i++) sum += text.charCodeAt(i);
        return sum;
      });
      const records = time('parse', () => parseCsvRecords(text));
      const cells = columns(records);
      inferred = time('infer', () => cells.map((column) => inferColumn(column)));
      time('convert', () => {
        const ids = new Map<string, string>();
        const optionId = (name: string) => ids.get(name) ?? (ids.set(name, `o${ids.size}`), `o${ids.size - 1}`);
        let kept = 0;
        cells.forEach((column, c) => {
          const type = inferred[c] as ColumnType;
          for (const cell of column) if (convertCell(type, cell, optionId) !== undefined) kept++;
        });
        return kept;
      });
    },
    { iterations: 3, warmupIterations: 0, time: 0 },
  );
});

afterAll(() => {
  const rate = (ms: number) => `${(megabytes / (ms / 1000)).toFixed(1)} MB/s`;
  const total = (best.parse as number) + (best.infer as number) + (best.convert as number);
  for (const label of Object.keys(best)) console.log(`CSV ${label}: ${(best[label] as number).toFixed(0)} ms, ${rate(best[label] as number)}`);
  console.log(`CSV parse + infer + convert: ${rate(total)}; inference ${((best.infer as number) / (best.parse as number)).toFixed(2)}× the parse`);
  console.log(`CSV column types: ${inferred.map((t) => t.type).join(', ')}`);
});
