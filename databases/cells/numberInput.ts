import type { NumberSettings } from '../values';

/** What a number editor's text reads as: nothing, a number (and whether it ended in "%"), or not a number. */
export type NumberInput =
  | { readonly kind: 'empty' }
  | { readonly kind: 'invalid' }
  | { readonly kind: 'number'; readonly value: number; readonly percent: boolean };

// Plain decimal notation only: Number() would also take "0x1f", "Infinity" and "".
const DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;

/** Reads a number editor's text: commas and white space removed, a trailing "%" dropped. */
export function readNumberInput(text: string): NumberInput {
  if (text.trim() === '') return { kind: 'empty' };
  let rest = text.replace(/[,\s]/g, '');
  const percent = rest.endsWith('%');
  if (percent) rest = rest.slice(0, -1);
  if (!DECIMAL.test(rest)) return { kind: 'invalid' };
  const value = Number(rest);
  return Number.isFinite(value) ? { kind: 'number', value, percent } : { kind: 'invalid' };
}

/**
 * The value a number editor stores on closing: null to clear, a number, or undefined when nothing
 * is written (unreadable text, or the stored value unchanged). "25%" in a percent column is 0.25.
 */
export function numberToStore(input: NumberInput, settings: NumberSettings | undefined, stored: unknown): number | null | undefined {
  const current = typeof stored === 'number' ? stored : null;
  if (input.kind === 'invalid') return undefined;
  const next = input.kind === 'empty' ? null : input.percent && settings?.format === 'percent' ? input.value / 100 : input.value;
  return next === current ? undefined : next;
}

/** The text a number editor starts with: the stored number in plain notation, else nothing. */
export function numberInputText(stored: unknown): string {
  return typeof stored === 'number' && Number.isFinite(stored) ? String(stored) : '';
}
