import {
  addDays,
  addMonths,
  dateValue,
  dayDifference,
  DAY_MS,
  formatDatePattern,
  parseDateText,
  parseStoredDate,
  startOfDay,
  startOfWeek,
  storedHasTime,
  valueText,
  type ComputedValue,
  type DateValue,
} from '../values';
import type { Builtin, BuiltinCall } from './builtinCall';

/** The units dates move and measure by. */
export type DateUnit = 'years' | 'quarters' | 'months' | 'weeks' | 'days' | 'hours' | 'minutes' | 'seconds' | 'milliseconds';

// Case matters: "M" is months and "m" minutes.
const UNIT_NAMES: Readonly<Record<string, DateUnit>> = {
  year: 'years', years: 'years', y: 'years',
  quarter: 'quarters', quarters: 'quarters', Q: 'quarters',
  month: 'months', months: 'months', M: 'months',
  week: 'weeks', weeks: 'weeks', w: 'weeks',
  day: 'days', days: 'days', d: 'days',
  hour: 'hours', hours: 'hours', h: 'hours',
  minute: 'minutes', minutes: 'minutes', m: 'minutes',
  second: 'seconds', seconds: 'seconds', s: 'seconds',
  millisecond: 'milliseconds', milliseconds: 'milliseconds', ms: 'milliseconds',
};
const UNITS: ReadonlyMap<string, DateUnit> = new Map(Object.entries(UNIT_NAMES));

const UNIT_MS: Partial<Record<DateUnit, number>> = {
  weeks: 604_800_000,
  days: DAY_MS,
  hours: 3_600_000,
  minutes: 60_000,
  seconds: 1_000,
  milliseconds: 1,
};

/** The unit a text names, or undefined when it names none. */
export function unitNamed(v: ComputedValue): DateUnit | undefined {
  return typeof v === 'string' ? UNITS.get(v) : undefined;
}

function unitArg(v: ComputedValue, call: BuiltinCall, i: number): DateUnit {
  const named = unitNamed(v);
  if (named) return named;
  const text = valueText(v);
  const unit = UNITS.get(text);
  return (
    unit ??
    call.fail(`"${text}" isn't a date unit (use "days", "weeks", "months", "years", "hours" or "minutes")`, i)
  );
}

function isClockUnit(unit: DateUnit): boolean {
  return unit === 'hours' || unit === 'minutes' || unit === 'seconds' || unit === 'milliseconds';
}

// Calendar units move by whole steps; a fraction of a month or a day is dropped after scaling
// (1.5 years is 18 months, 1.5 weeks 10 days).
const MOVES: Readonly<Record<DateUnit, (t: number, n: number) => number>> = {
  years: (t, n) => addMonths(t, Math.trunc(12 * n)),
  quarters: (t, n) => addMonths(t, Math.trunc(3 * n)),
  months: (t, n) => addMonths(t, Math.trunc(n)),
  weeks: (t, n) => addDays(t, Math.trunc(7 * n)),
  days: (t, n) => addDays(t, Math.trunc(n)),
  hours: (t, n) => t + n * 3_600_000,
  minutes: (t, n) => t + n * 60_000,
  seconds: (t, n) => t + n * 1_000,
  milliseconds: (t, n) => t + n,
};

/** Moves date values by n of one unit: start and end both move; clock units give them a time. */
export function dateMover(unit: DateUnit): (d: DateValue, n: number) => DateValue {
  const move = MOVES[unit];
  const clock = isClockUnit(unit);
  return (d, n) => dateValue(move(d.start, n), d.end === null ? null : move(d.end, n), d.time || clock);
}

const MOVERS = new Map(Object.values(UNIT_NAMES).map((unit) => [unit, dateMover(unit)]));

/** A date value moved by n units (see dateMover). */
export function moveDate(d: DateValue, n: number, unit: DateUnit): DateValue {
  return (MOVERS.get(unit) as (d: DateValue, n: number) => DateValue)(d, n);
}

function timeOfDay(t: number): number {
  return t - startOfDay(t);
}

/** Whole units from b to a (a minus b), truncated toward zero. */
export function unitsBetween(a: number, b: number, unit: DateUnit): number {
  if (unit === 'months' || unit === 'quarters' || unit === 'years') {
    const da = new Date(a);
    const db = new Date(b);
    let m = 12 * (da.getFullYear() - db.getFullYear()) + (da.getMonth() - db.getMonth());
    if (m > 0 && addMonths(b, m) > a) m--;
    else if (m < 0 && addMonths(b, m) < a) m++;
    return unit === 'months' ? m : Math.trunc(m / (unit === 'years' ? 12 : 3));
  }
  if (unit === 'days' || unit === 'weeks') {
    let d = dayDifference(a, b);
    if (d > 0 && timeOfDay(a) < timeOfDay(b)) d--;
    else if (d < 0 && timeOfDay(a) > timeOfDay(b)) d++;
    return unit === 'days' ? d : Math.trunc(d / 7);
  }
  return Math.trunc((a - b) / (UNIT_MS[unit] ?? 1));
}

/** The ISO week number of an instant's local day. */
export function isoWeek(t: number): number {
  const thursday = new Date(startOfDay(t));
  thursday.setDate(thursday.getDate() + 3 - ((thursday.getDay() + 6) % 7));
  const jan4 = new Date(thursday.getFullYear(), 0, 4);
  const weekday = (jan4.getDay() + 6) % 7;
  return 1 + Math.round(((thursday.getTime() - jan4.getTime()) / DAY_MS - 3 + weekday) / 7);
}

function startOfUnit(t: number, unit: DateUnit): number {
  const d = new Date(startOfDay(t));
  if (unit === 'weeks') return startOfWeek(t);
  if (unit === 'months') d.setDate(1);
  if (unit === 'years') d.setMonth(0, 1);
  return d.getTime();
}

function local(d: ComputedValue | undefined): Date {
  return new Date((d as DateValue).start);
}

// Every row of a computer shares one instant, so now() and today() share their values too.
let nowValue = dateValue(NaN, null, true);
let todayValue = dateValue(NaN, null, false);
let todayOf = NaN;

/** The date functions. */
export const DATE_FUNCTIONS: Readonly<Record<string, Builtin>> = {
  now: (_args, call) => (nowValue.start === call.now ? nowValue : (nowValue = dateValue(call.now, null, true))),
  today: (_args, call) => {
    if (todayOf !== call.now) {
      todayOf = call.now;
      todayValue = dateValue(startOfDay(call.now), null, false);
    }
    return todayValue;
  },
  minute: ([d]) => local(d).getMinutes(),
  hour: ([d]) => local(d).getHours(),
  day: ([d]) => ((local(d).getDay() + 6) % 7) + 1,
  date: ([d]) => local(d).getDate(),
  week: ([d]) => isoWeek((d as DateValue).start),
  month: ([d]) => local(d).getMonth() + 1,
  year: ([d]) => local(d).getFullYear(),
  dateAdd: ([d, n, unit = null], call) => added(d, n, unitArg(unit, call, 2)),
  dateSubtract: ([d, n, unit = null], call) => added(d, -(n as number), unitArg(unit, call, 2)),
  dateBetween: ([a, b, unit = null], call) => between(a, b, unitArg(unit, call, 2)),
  dateRange: ([a, b]) => {
    const from = a as DateValue;
    const to = b as DateValue;
    return dateValue(from.start, to.end ?? to.start, from.time || to.time);
  },
  dateStart: ([d]) => {
    const v = d as DateValue;
    return dateValue(v.start, null, v.time);
  },
  dateEnd: ([d]) => {
    const v = d as DateValue;
    return dateValue(v.end ?? v.start, null, v.time);
  },
  timestamp: ([d]) => (d as DateValue).start,
  fromTimestamp: ([ms]) => dateValue(ms as number, null, true),
  formatDate: ([d, pattern]) => formatDatePattern((d as DateValue).start, pattern as string),
  parseDate: ([text], call) => {
    const read = parseDateText(text as string);
    const start = read === undefined ? undefined : parseStoredDate(read.start);
    if (read === undefined || start === undefined) return call.fail(`Can't read "${text as string}" as a date`, 0);
    return dateValue(start, null, storedHasTime(read.start));
  },
  startOf: ([d, unit = null], call) => started(d, unitArg(unit, call, 1)),
};

const added = (d: ComputedValue | undefined, n: ComputedValue | undefined, unit: DateUnit) => moveDate(d as DateValue, n as number, unit);
const between = (a: ComputedValue | undefined, b: ComputedValue | undefined, unit: DateUnit) =>
  unitsBetween((a as DateValue).start, (b as DateValue).start, unit);
const started = (d: ComputedValue | undefined, unit: DateUnit) => dateValue(startOfUnit((d as DateValue).start, unit), null, false);

/**
 * A date function made for one unit, given in quotes as its last argument and so read once:
 * it takes the arguments before the unit, already converted.
 */
export type ForUnit = (a: ComputedValue, b: ComputedValue) => ComputedValue;

/** The date functions whose last argument is a unit, each made for a unit. */
export const UNIT_FUNCTIONS: Readonly<Record<string, (unit: DateUnit) => ForUnit>> = {
  dateAdd: (unit) => {
    const move = dateMover(unit);
    return (d, n) => move(d as DateValue, n as number);
  },
  dateSubtract: (unit) => {
    const move = dateMover(unit);
    return (d, n) => move(d as DateValue, -(n as number));
  },
  dateBetween: (unit) => (a, b) => between(a, b, unit),
  startOf: (unit) => (d) => started(d, unit),
};
