import { afterAll, bench, describe } from 'vitest';
import { compareText, compareTextKeys, textSortKey } from '../databases/values';

// Sorting rows by a text property: the collator on every comparison against sort keys made
// once per row, beside a plain string sort as the floor.
const ROWS = 100_000;
const words = ['alpha', 'Beta', 'gamma', 'delta', 'Epsilon', 'item', 'Task', 'note'];
const texts = Array.from({ length: ROWS }, (_, i) => {
  const n = (i * 7919) % ROWS;
  return n % 50 === 0 ? `Délta ${n}` : `${words[n % 8]} ${n % 977} ${words[(n >> 3) % 8]}`;
});
const best: Record<string, number> = {};

function time(label: string, work: () => void): void {
  for (let i = 0; i < 5; i++) {
    const t0 = performance.now();
    work();
    best[label] = Math.min(best[label] ?? Infinity, performance.now() - t0);
  }
}

describe(`sorting ${ROWS} rows by text`, () => {
  bench(
    'collator, keys, plain strings',
    () => {
      time('plain string sort (floor)', () => void texts.slice().sort());
      time('collator per comparison', () => void texts.slice().sort(compareText));
      time('sort keys made once per row', () => {
        const keys = texts.map(textSortKey);
        keys.sort(compareTextKeys);
      });
    },
    { iterations: 1, warmupIterations: 0, time: 0 },
  );
});

afterAll(() => {
  for (const [label, ms] of Object.entries(best)) console.log(`text sort, ${label}: ${ms.toFixed(0)} ms`);
  const floor = best['plain string sort (floor)'] as number;
  console.log(`text sort: keys ${((best['sort keys made once per row'] as number) / floor).toFixed(2)}× the floor, collator ${((best['collator per comparison'] as number) / floor).toFixed(2)}× the floor`);
});
