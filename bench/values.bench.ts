import { bench, describe } from 'vitest';
import {
  compareValues, dateValue, formatDateStyle, formatNumber, localInstant, valueText, type ComputedValue,
} from '../databases/values';

const ROWS = 100_000;
const base = localInstant(2026, 1, 1);
const rows = Array.from({ length: ROWS }, (_, i) => {
  const n = (i * 7919) % ROWS;
  return {
    text: `item ${n} ${['alpha', 'Beta', 'gamma', 'Délta'][n % 4]}` as ComputedValue,
    number: ((n * 31) % 10_007) / 7 as ComputedValue,
    date: dateValue(base + ((n * 104_729) % 400) * 86_400_000) as ComputedValue,
    mixed: ([null, n, `t${n}`, n % 2 === 0, dateValue(base + n)] as ComputedValue[])[n % 5] ?? null,
  };
});

// Empties and pairs that cannot be compared go last and tie, as a sort over values does.
function byKey(key: 'text' | 'number' | 'date' | 'mixed') {
  return (a: (typeof rows)[number], b: (typeof rows)[number]) =>
    compareValues(a[key], b[key]) ?? (a[key] === null ? 1 : 0) - (b[key] === null ? 1 : 0);
}

describe(`compareValues: sorting ${ROWS} rows`, () => {
  bench('by text (locale collation, numeric)', () => {
    rows.slice().sort(byKey('text'));
  }, { iterations: 5, time: 0 });
  bench('by number', () => {
    rows.slice().sort(byKey('number'));
  }, { iterations: 5, time: 0 });
  bench('by date', () => {
    rows.slice().sort(byKey('date'));
  }, { iterations: 5, time: 0 });
  bench('by mixed kinds', () => {
    rows.slice().sort(byKey('mixed'));
  }, { iterations: 5, time: 0 });
});

describe('formatting, per call', () => {
  let i = 0;
  const now = localInstant(2026, 3, 4);
  bench('formatNumber dollar', () => {
    formatNumber((i++ % 100_000) / 3, { format: 'dollar' });
  });
  bench('formatNumber plain, automatic decimals', () => {
    formatNumber((i++ % 100_000) / 3);
  });
  bench('formatDateStyle short', () => {
    formatDateStyle(base + (i++ % 1000) * 86_400_000, 'short', now);
  });
  bench('formatDateStyle relative', () => {
    formatDateStyle(base + (i++ % 1000) * 86_400_000, 'relative', now);
  });
  bench('valueText of a date with time', () => {
    valueText(dateValue(base + (i++ % 1000) * 60_000, null, true));
  });
});
