import { addDays, addMonths, parseStoredDate, startOfDay, startOfWeek } from '../values';

/** The day ids of date rules, in menu order, with their labels. */
export const DAY_CHOICES: readonly (readonly [string, string])[] = [
  ['today', 'Today'], ['tomorrow', 'Tomorrow'], ['yesterday', 'Yesterday'], ['one_week_ago', 'One week ago'],
  ['one_week_from_now', 'One week from now'], ['one_month_ago', 'One month ago'], ['one_month_from_now', 'One month from now'],
];

/** The range ids of "is within" rules, in menu order, with their labels. */
export const RANGE_CHOICES: readonly (readonly [string, string])[] = [
  ['past_week', 'The past week'], ['past_month', 'The past month'], ['past_year', 'The past year'], ['this_week', 'This week'],
  ['this_month', 'This month'], ['next_week', 'The next week'], ['next_month', 'The next month'], ['next_year', 'The next year'],
];

const END_OF_DAY = 86_399_999;

function relativeDay(id: string, n: number): number | undefined {
  switch (id) {
    case 'today':
      return n;
    case 'tomorrow':
      return addDays(n, 1);
    case 'yesterday':
      return addDays(n, -1);
    case 'one_week_ago':
      return addDays(n, -7);
    case 'one_week_from_now':
      return addDays(n, 7);
    case 'one_month_ago':
      return addMonths(n, -1);
    case 'one_month_from_now':
      return addMonths(n, 1);
    default:
      return undefined;
  }
}

/** The first and last instant of the day a date rule names, or undefined when it names none. */
export function ruleDay(value: unknown, now: number): readonly [number, number] | undefined {
  const n = startOfDay(now);
  let day: number | undefined;
  if (typeof value === 'object' && value !== null) {
    const v = value as { relative?: unknown; date?: unknown };
    if (typeof v.relative === 'string') day = relativeDay(v.relative, n);
    else if (typeof v.date === 'string') day = parseStoredDate(v.date.slice(0, 10));
  } else if (typeof value === 'string') {
    day = parseStoredDate(value.slice(0, 10));
  }
  return day === undefined ? undefined : [day, addDays(day, 1) - 1];
}

/** The span of an "is within" range id, or undefined for an unknown id. */
export function withinRange(id: unknown, now: number): readonly [number, number] | undefined {
  const n = startOfDay(now);
  const e = addDays(n, 1) - 1;
  switch (id) {
    case 'past_week':
      return [addDays(n, -7), e];
    case 'past_month':
      return [addMonths(n, -1), e];
    case 'past_year':
      return [addMonths(n, -12), e];
    case 'this_week': {
      const monday = startOfWeek(now);
      return [monday, addDays(monday, 7) - 1];
    }
    case 'this_month': {
      const first = new Date(n);
      first.setDate(1);
      return [first.getTime(), addMonths(first.getTime(), 1) - 1];
    }
    case 'next_week':
      return [n, addDays(n, 8) - 1];
    case 'next_month':
      return [n, addMonths(n, 1) + END_OF_DAY];
    case 'next_year':
      return [n, addMonths(n, 12) + END_OF_DAY];
    default:
      return undefined;
  }
}
