import { describe, expect, it } from 'vitest';
import { formatDatePattern, formatDateStyle, formatDateValue, formatTime, localInstant } from './index';

const mar1At905 = localInstant(2026, 3, 1, 9, 5);

describe('formatDatePattern', () => {
  it.each([
    ['Do MMMM YYYY, h:mm a', '1st March 2026, 9:05 am'],
    ['[Week of] MMM D', 'Week of Mar 1'],
    // Unbracketed words are pattern letters too: "D" is the day and "a" is am/pm.
    ['Date: YYYY', '1amte: 2026'],
    ['YY/MM/DD HH:mm', '26/03/01 09:05'],
    ['dddd ddd dd M D H hh h A', 'Sunday Sun dd 3 1 9 09 9 AM'],
    ['[unclosed', '[unclosed'],
    ['[]x[[a]]', 'x[a]'],
  ])('%j gives %j', (pattern, text) => {
    expect(formatDatePattern(mar1At905, pattern)).toBe(text);
  });

  it.each([
    [1, '1st'], [2, '2nd'], [3, '3rd'], [4, '4th'], [11, '11th'], [12, '12th'], [13, '13th'],
    [21, '21st'], [22, '22nd'], [23, '23rd'], [31, '31st'],
  ])('day %i with "Do" is %s', (day, text) => {
    expect(formatDatePattern(localInstant(2026, 1, day), 'Do')).toBe(text);
  });

  it.each([
    [0, 5, '12:05 AM 00 am'],
    [12, 30, '12:30 PM 12 pm'],
    [23, 59, '11:59 PM 23 pm'],
  ])('%i:%i on the 12-hour clock', (h, m, text) => {
    expect(formatDatePattern(localInstant(2026, 3, 1, h, m), 'h:mm A HH a')).toBe(text);
  });

  it('gives "" for an invalid instant', () => {
    expect(formatDatePattern(NaN, 'YYYY')).toBe('');
  });
});

describe('formatDateStyle', () => {
  // Wednesday 4 March 2026, mid-afternoon.
  const now = localInstant(2026, 3, 4, 15, 0);
  it.each([
    [localInstant(2026, 3, 4, 1, 0), 'Today'],
    [localInstant(2026, 3, 5, 23, 0), 'Tomorrow'],
    [localInstant(2026, 3, 3), 'Yesterday'],
    [localInstant(2026, 3, 9), 'Monday'],
    [localInstant(2026, 2, 26), 'Last Thursday'],
    [localInstant(2026, 3, 12), 'Mar 12'],
    [localInstant(2026, 2, 25), 'Feb 25'],
    [localInstant(2027, 3, 9), 'Mar 9, 2027'],
  ])('relative: %s is %s', (t, text) => {
    expect(formatDateStyle(t, 'relative', now)).toBe(text);
  });

  it.each([
    ['iso', '2026-03-01'], ['us', '03/01/2026'], ['eu', '01/03/2026'], ['long', 'Sunday, March 1, 2026'],
    ['short', 'Mar 1, 2026'], ['fancy', 'Mar 1, 2026'], [undefined, 'Mar 1, 2026'],
  ])('%s', (style, text) => {
    expect(formatDateStyle(mar1At905, style, now)).toBe(text);
  });

  it('formatTime', () => {
    expect(formatTime(localInstant(2026, 3, 1, 14, 30), '24h')).toBe('14:30');
    expect(formatTime(localInstant(2026, 3, 1, 14, 30), '12h')).toBe('2:30 PM');
    expect(formatTime(localInstant(2026, 3, 1, 0, 7), undefined)).toBe('12:07 AM');
  });
});

describe('formatDateValue', () => {
  const now = localInstant(2026, 3, 4);
  it.each([
    [{ start: '2026-03-01T14:30', end: '2026-03-02' }, { format: 'iso', time: '24h' }, '2026-03-01 14:30 → 2026-03-02'],
    [{ start: '2026-03-01T14:30' }, {}, 'Mar 1, 2026 2:30 PM'],
    [{ start: '2026-03-01', end: null }, { format: 'relative' }, 'Last Sunday'],
    [{ start: '2026-03-01', end: '' }, { format: 'us' }, '03/01/2026'],
    [{ start: '2026-03-01', end: 'later' }, { format: 'us' }, '03/01/2026 → '],
    [{ start: 'soon', end: '2026-03-02' }, { format: 'us' }, ''],
  ])('%j with %j', (record, settings, text) => {
    expect(formatDateValue(record, settings, now)).toBe(text);
  });
});
