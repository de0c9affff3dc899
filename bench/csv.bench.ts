import Papa from 'papaparse';
import { afterAll, bench, describe } from 'vitest';
import { cellConverter, inferColumns, parseCsvRecords, type ColumnType } from '../databases/csv';
import { wideCsv } from './csvFixture';

// Parsing, column inference and cell conversion of a 40 MB, 20-column file, each timed on its
// own and together, against the time it takes only to read every character of the text and
// against papaparse reading the same text into rows of strings.
const text = wideCsv(40 * 1024 * 1024);
const megabytes = Buffer.byteLength(text) / (1024 * 1024);
const best: Record<string, number> = {};
let inferred: ColumnType[] = [];
const rows = { ours: 0, papaparse: 0 };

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
      const width = records[0]?.length ?? 0;
      // The header is the first record; the types come from the records below it.
      inferred = time('infer', () => inferColumns(records, width, 1));
      time('convert', () => {
        const ids = new Map<string, string>();
        const optionId = (name: string) => ids.get(name) ?? (ids.set(name, `o${ids.size}`), `o${ids.size - 1}`);
        const converters = inferred.map((type) => cellConverter(type, optionId));
        let kept = 0;
        // Row by row, as the rows are made.
        for (let r = 1; r < records.length; r++) {
          const record = records[r] as readonly string[];
          for (let c = 0; c < width; c++) if (converters[c]?.(record[c] ?? '') !== undefined) kept++;
        }
        return kept;
      });
      rows.papaparse = time('papaparse: parse', () => Papa.parse<string[]>(text, { skipEmptyLines: 'greedy' }).data.length);
      rows.ours = records.length;
    },
    { iterations: 3, warmupIterations: 0, time: 0 },
  );
});

afterAll(() => {
  const rate = (ms: number) => `${(megabytes / (ms / 1000)).toFixed(1)} MB/s`;
  const total = (best.parse as number) + (best.infer as number) + (best.convert as number);
  for (const label of Object.keys(best)) console.log(`CSV ${label}: ${(best[label] as number).toFixed(0)} ms, ${rate(best[label] as number)}`);
  const ratio = (a: number, b: number) => `${(a / b).toFixed(2)}×`;
  console.log(`CSV parse: ${ratio(best.parse as number, best['papaparse: parse'] as number)} papaparse's time (records: ${rows.ours}, papaparse ${rows.papaparse})`);
  console.log(`CSV parse + infer + convert: ${rate(total)}, ${ratio(total, best['floor: read every character'] as number)} the floor; inference ${ratio(best.infer as number, best.parse as number)} the parse`);
  console.log(`CSV column types: ${inferred.map((t) => t.type).join(', ')}`);
});
