/** The number format ids, in menu order. */
export type NumberFormatId =
  | 'number' | 'number_commas' | 'percent' | 'dollar' | 'euro' | 'pound'
  | 'yen' | 'rupee' | 'won' | 'yuan' | 'franc' | 'real';

/** Number settings of a number property; missing fields take their defaults. */
export interface NumberSettings {
  readonly format?: string;
  readonly decimals?: number | null;
  readonly showAs?: string;
  readonly divideBy?: number;
}

/** Each number format with its menu label and, for currencies, its ISO currency code. */
export const NUMBER_FORMATS: readonly { readonly id: NumberFormatId; readonly label: string; readonly currency?: string }[] = [
  { id: 'number', label: 'Number' },
  { id: 'number_commas', label: 'Number with commas' },
  { id: 'percent', label: 'Percent' },
  { id: 'dollar', label: 'US dollar', currency: 'USD' },
  { id: 'euro', label: 'Euro', currency: 'EUR' },
  { id: 'pound', label: 'Pound', currency: 'GBP' },
  { id: 'yen', label: 'Yen', currency: 'JPY' },
  { id: 'rupee', label: 'Rupee', currency: 'INR' },
  { id: 'won', label: 'Won', currency: 'KRW' },
  { id: 'yuan', label: 'Yuan', currency: 'CNY' },
  { id: 'franc', label: 'Swiss franc', currency: 'CHF' },
  { id: 'real', label: 'Real', currency: 'BRL' },
];

const CURRENCY = new Map(NUMBER_FORMATS.flatMap((f) => (f.currency ? [[f.id as string, f.currency]] : [])));

/** An integer as it is; any other number rounded to 12 significant digits, so 0.1 + 0.2 is 0.3. */
export function cleanNumber(x: number): number {
  if (Number.isInteger(x) || !Number.isFinite(x)) return x;
  return Number(x.toPrecision(12));
}

// Formatters are costly to build, so each (format, decimals) pair gets one, made on first use.
const formatters = new Map<string, Intl.NumberFormat>();

function formatter(format: string, decimals: number | null): Intl.NumberFormat {
  const key = `${format}|${decimals ?? ''}`;
  let f = formatters.get(key);
  if (f) return f;
  const fixed = decimals === null ? {} : { minimumFractionDigits: decimals, maximumFractionDigits: decimals };
  // Half away from zero, and no sign on a value that rounds to zero.
  const common = { roundingMode: 'halfExpand', signDisplay: 'negative' } as const;
  const currency = CURRENCY.get(format);
  if (currency) {
    f = new Intl.NumberFormat('en-US', { ...common, style: 'currency', currency, ...fixed });
  } else if (format === 'percent') {
    f = new Intl.NumberFormat('en-US', { ...common, style: 'percent', maximumFractionDigits: 10, ...fixed });
  } else if (format === 'number_commas') {
    f = new Intl.NumberFormat('en-US', { ...common, maximumFractionDigits: 10, ...fixed });
  } else {
    f = new Intl.NumberFormat('en-US', { ...common, useGrouping: false, ...fixed });
  }
  formatters.set(key, f);
  return f;
}

function validDecimals(d: number | null | undefined): number | null {
  return typeof d === 'number' && Number.isInteger(d) && d >= 0 && d <= 100 ? d : null;
}

/** A number as text in its number format: plain, grouped, percent or currency (en-US forms). */
export function formatNumber(x: number, settings?: NumberSettings | null): string {
  if (Number.isNaN(x)) return 'NaN';
  if (x === Infinity) return '∞';
  if (x === -Infinity) return '-∞';
  const format = settings?.format ?? 'number';
  const decimals = validDecimals(settings?.decimals);
  const clean = cleanNumber(x);
  if (decimals === null && !CURRENCY.has(format) && format !== 'percent' && format !== 'number_commas') {
    return String(clean);
  }
  // The shortest decimal text of the cleaned number is what gets rounded, so ties are the
  // decimal ties the user sees (1.005 to 1.01), not those of the binary value.
  return formatter(format, decimals).format(String(clean) as `${number}`);
}

/** How full a progress bar or ring is for a number, in [0, 1]. */
export function progressFraction(x: number, settings?: NumberSettings | null): number {
  const divideBy = settings?.divideBy;
  const divisor = typeof divideBy === 'number' && divideBy !== 0 && Number.isFinite(divideBy)
    ? divideBy
    : settings?.format === 'percent' ? 1 : 100;
  const f = x / divisor;
  if (Number.isNaN(f)) return 0;
  return Math.min(1, Math.max(0, f));
}
