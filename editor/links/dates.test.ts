import { describe, expect, it } from 'vitest';
import { runInTimeZone } from '../../tests/timeZone';
import { dateChoices } from './dateChoices';
import { dateFields, dateFromFields, dateLabel, reminderMoment, reminderOptionOf } from './dates';

runInTimeZone('America/New_York');

// Friday 2026-03-06 10:30 local; the clocks move forward on Sunday 2026-03-08.
const now = new Date(2026, 2, 6, 10, 30);
const local = (...parts: [number, number, number, number?, number?]): number =>
  new Date(parts[0], parts[1] - 1, parts[2], parts[3] ?? 0, parts[4] ?? 0).getTime();

describe('dateChoices', () => {
  it.each([
    ['', ['Today', 'Tomorrow', 'Remind: Tomorrow'], [null, null, local(2026, 3, 7, 9)]],
    ['remind', ['Remind: Tomorrow'], [local(2026, 3, 7, 9)]],
    ['remind me', ['Remind: Tomorrow'], [local(2026, 3, 7, 9)]],
    ['rem', [], []],
    ['to', ['Today', 'Tomorrow'], [null, null]],
    ['t', [], []],
    ['tomorrow at 5pm', ['Tomorrow 5:00 PM', 'Remind: Tomorrow 5:00 PM'], [null, local(2026, 3, 7, 17)]],
    ['remind me tomorrow', ['Remind: Tomorrow'], [local(2026, 3, 7, 9)]],
    ['invoice friday', [], []],
  ])('"%s" offers %j', (query, labels, reminders) => {
    const choices = dateChoices(query, now, 'en-US');
    expect(choices.map((c) => c.label)).toEqual(labels);
    expect(choices.map((c) => c.reminderAt)).toEqual(reminders);
  });

  it('stores a date without time as its local day and one with time as a UTC instant', () => {
    const [day] = dateChoices('tomorrow', now, 'en-US');
    expect(day).toMatchObject({ date: '2026-03-07', hasTime: false });
    const [timed] = dateChoices('tomorrow at 5pm', now, 'en-US');
    expect(timed).toMatchObject({ date: '2026-03-07T22:00:00.000Z', hasTime: true });
  });

  it('reads ambiguous weekdays as the coming one', () => {
    expect(dateChoices('monday', now, 'en-US')[0]?.date).toBe('2026-03-09');
  });
});

describe('reminderMoment', () => {
  it.each([
    ['2026-03-14', false, 'at', local(2026, 3, 14, 9)],
    ['2026-03-14', false, '9am', local(2026, 3, 14, 9)],
    ['2026-03-14', false, '1day', local(2026, 3, 13, 9)],
    // Seven calendar days before, across the change to summer time: still 9:00.
    ['2026-03-14', false, '1week', local(2026, 3, 7, 9)],
    ['2026-03-14T21:15:00.000Z', true, 'at', Date.UTC(2026, 2, 14, 21, 15)],
    ['2026-03-14', false, 'none', null],
    ['2026-02-30', false, '9am', null],
  ] as const)('%s (time %s) with "%s"', (date, hasTime, option, expected) => {
    expect(reminderMoment(date, hasTime, option)).toBe(expected);
  });

  it('names the first option that gives the stored moment, "at" when none does', () => {
    expect(reminderOptionOf('2026-03-14', false, local(2026, 3, 7, 9))).toBe('1week');
    expect(reminderOptionOf('2026-03-14', false, local(2026, 3, 14, 9))).toBe('9am');
    expect(reminderOptionOf('2026-03-14', false, 12345)).toBe('at');
    expect(reminderOptionOf('2026-03-14', false, null)).toBe('none');
  });
});

describe('dateLabel', () => {
  it.each([
    ['2026-03-06', false, 'Today'],
    ['2026-03-05', false, 'Yesterday'],
    ['2026-03-09', false, 'March 9'],
    ['2027-01-02', false, 'January 2, 2027'],
    ['2026-03-07T22:00:00.000Z', true, 'Tomorrow 5:00 PM'],
    ['not a date', false, 'not a date'],
  ] as const)('%s → %s', (date, hasTime, label) => {
    expect(dateLabel(date, hasTime, now, 'en-US')).toBe(label);
  });
});

describe('the date editor fields', () => {
  it('reads a mention into fields and back without change', () => {
    const fields = dateFields('2026-03-07T22:00:00.000Z', true, local(2026, 3, 7, 17));
    expect(fields).toEqual({ day: '2026-03-07', time: '17:00', option: 'at' });
    expect(dateFromFields(fields, now, 'en-US')).toEqual({
      id: '2026-03-07T22:00:00.000Z',
      hasTime: true,
      reminderAt: local(2026, 3, 7, 17),
      label: 'Remind: Tomorrow 5:00 PM',
    });
  });

  it('keeps the "1 week before" option when the time is cleared: 9:00 seven days before', () => {
    const timed = dateFields('2026-03-14T14:00:00.000Z', true, local(2026, 3, 7, 9));
    expect(timed.option).toBe('1week');
    expect(dateFromFields({ ...timed, time: '' }, now, 'en-US')).toMatchObject({
      id: '2026-03-14',
      hasTime: false,
      reminderAt: local(2026, 3, 7, 9),
    });
  });

  it('leaves the mention unchanged when the date field is empty', () => {
    expect(dateFromFields({ day: '', time: '10:00', option: 'none' }, now)).toBeNull();
  });
});
