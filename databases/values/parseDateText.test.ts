import { describe, expect, it } from 'vitest';
import { runInTimeZone } from '../../tests/timeZone';
import { parseDateText } from './index';

runInTimeZone('Europe/Berlin');

describe('parseDateText', () => {
  it.each([
    ['2026-03-01 10:30', '2026-03-01T10:30'],
    ['  2026-03-01T10:30 ', '2026-03-01T10:30'],
    ['2026-03-01', '2026-03-01'],
    // Stored strings keep their roll-over: stored data may rely on it.
    ['2026-13-45', '2026-13-45'],
    ['3/4/26', '2026-03-04'],
    ['2026.3.4', '2026-03-04'],
    ['12/31/2026', '2026-12-31'],
    ['2/29/2028', '2028-02-29'],
    ['1.2.126', '0126-01-02'],
    ['March 1, 2026', '2026-03-01'],
    ['1 Mar 2026', '2026-03-01'],
    ['Mar 1 2026 10:30', '2026-03-01T10:30'],
    ['Sunday, March 1, 2026', '2026-03-01'],
    ['2026-03-01T10:30:00', '2026-03-01T10:30'],
  ])('%j reads as %s', (text, start) => {
    expect(parseDateText(text)).toEqual({ start });
  });

  it('reads zoned times as the local time of that instant', () => {
    expect(parseDateText('2026-03-01T10:30:00Z')).toEqual({ start: '2026-03-01T11:30' });
    expect(parseDateText('Sun, 01 Mar 2026 10:30:00 +0000')).toEqual({ start: '2026-03-01T11:30' });
  });

  it.each([
    '', '   ', 'tomorrow', 'soon', 'Item 1', '12:30', 'Invoice 3 due March 5 2026',
    // Day-first or impossible digit groups are not dates rather than dates rolled into another month or year.
    '31/12/2026', '13/1/2026', '2/30/2026', '2/29/2026', '0/1/2026', '1/0/2026', '2026/13/01',
  ])('%j is not a date', (text) => {
    expect(parseDateText(text)).toBeUndefined();
  });
});
