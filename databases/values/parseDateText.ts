import * as chrono from 'chrono-node';
import { daysInMonth, localInstant, toStoredDate } from './calendar';

const STORED = /^\d{4}-\d{2}-\d{2}(?:[T ]\d{2}:\d{2})?$/;
const DIGIT_GROUPS = /^(\d{1,4})[/.](\d{1,2})[/.](\d{1,4})$/;
const HAS_TIME = /\d:\d/;

function fromDigitGroups(m: RegExpExecArray): string | undefined {
  const [first, second, third] = [m[1] ?? '', Number(m[2]), m[3] ?? ''];
  const yearFirst = first.length === 4;
  const written = Number(yearFirst ? first : third);
  const year = written < 100 ? written + 2000 : written;
  const month = yearFirst ? second : Number(first);
  const day = yearFirst ? Number(third) : second;
  // Rolling over would turn day-first text such as 31/12/2026 into a date two years on;
  // an impossible month or day means the text is not a date in this order.
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month - 1)) return undefined;
  return toStoredDate(localInstant(year, month, day));
}

function fromGeneralParser(text: string): string | undefined {
  let results: chrono.ParsedResult[];
  try {
    results = chrono.strict.parse(text, new Date());
  } catch {
    return undefined;
  }
  const r = results[0];
  // The date must be the whole text and name a day, not a date found inside a sentence
  // or a bare time of day.
  if (!r || r.index !== 0 || r.text.length !== text.length || r.end) return undefined;
  if (!r.start.isCertain('day')) return undefined;
  const t = r.start.date().getTime();
  if (Number.isNaN(t)) return undefined;
  return toStoredDate(t, HAS_TIME.test(text));
}

/** A date read from free text, as {start} in stored form, or undefined when the text is not a date. */
export function parseDateText(text: string): { start: string } | undefined {
  const s = text.trim();
  if (!s) return undefined;
  if (STORED.test(s)) return { start: s.replace(' ', 'T') };
  const groups = DIGIT_GROUPS.exec(s);
  if (groups) {
    const start = fromDigitGroups(groups);
    return start === undefined ? undefined : { start };
  }
  const start = fromGeneralParser(s);
  return start === undefined ? undefined : { start };
}
