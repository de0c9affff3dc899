/** The reminder choices of a date value, as id and label, in menu order. */
export const REMINDER_CHOICES: readonly (readonly [string, string])[] = [
  ['none', 'None'],
  ['at_time', 'At time of event'],
  ['day_of_9am', 'On day of event (9:00)'],
  ['1_day', '1 day before'],
  ['2_days', '2 days before'],
  ['1_week', '1 week before'],
];

/** The date formats as the date editor names them, with an example. */
export const DATE_FORMAT_CHOICES: readonly (readonly [string, string])[] = [
  ['short', 'Short (Nov 28, 2026)'],
  ['long', 'Full (Saturday, November 28, 2026)'],
  ['relative', 'Relative (Today, Tomorrow…)'],
  ['us', 'Month/Day/Year'],
  ['eu', 'Day/Month/Year'],
  ['iso', 'Year-Month-Day'],
];

/** The time formats. */
export const TIME_FORMAT_CHOICES: readonly (readonly [string, string])[] = [
  ['12h', '12 hour'],
  ['24h', '24 hour'],
];
