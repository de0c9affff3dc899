import { isEmail, isTruthyWord, type NumberFormatId } from '../values';
import {
  NUMBER_DOLLAR, NUMBER_EURO, NUMBER_GROUPED, NUMBER_PERCENT, NUMBER_POUND, isDigits, isLinkCell, numberShape,
} from './cellShapes';
import { dateOrRangeFromText } from './dateOrRange';
import { ListGuess } from './ListGuess';

/** The property type and settings a CSV column is read as. */
export type ColumnType =
  | { readonly type: 'text' | 'checkbox' | 'date' | 'url' | 'email' }
  | { readonly type: 'number'; readonly format: NumberFormatId }
  | { readonly type: 'select' | 'multi_select'; readonly options: readonly string[] };

// The rules in the order they are tried. The first five hold when every value passes a test
// of its own, so one failing value rules them out; the lists need every value counted.
const NUMBER = 0;
const CHECKBOX = 1;
const DATE = 2;
const URL = 3;
const EMAIL = 4;
const LISTS = 5;
const ALL_RULES = 0b11111;

// Rows checked first, spread over the file, so that a rule a late row breaks is dropped before
// the whole column is read for it.
const SAMPLE = 32;

const FALSY_WORDS: ReadonlySet<string> = new Set(['false', 'no', 'n', '0', 'unchecked', '']);
const LONGEST_WORD = 9;
const NOT_A_WORD = 0;
const FALSY = 1;
const TRUTHY = 2;

function checkboxWord(v: string): number {
  if (v.length > LONGEST_WORD) return NOT_A_WORD;
  if (isTruthyWord(v)) return TRUTHY;
  return FALSY_WORDS.has(v.toLowerCase()) ? FALSY : NOT_A_WORD;
}

function hasDigit(v: string): boolean {
  for (let i = 0; i < v.length; i++) {
    const c = v.charCodeAt(i);
    if (c >= 0x30 && c <= 0x39) return true;
  }
  return false;
}

function isDateCell(v: string): boolean {
  return v.length >= 6 && hasDigit(v) && dateOrRangeFromText(v) !== undefined;
}

// Whether a value passes the test of one of the first five rules.
function passes(rule: number, v: string): boolean {
  switch (rule) {
    case NUMBER:
      return numberShape(v) >= 0;
    case CHECKBOX:
      return checkboxWord(v) !== NOT_A_WORD;
    case DATE:
      return isDateCell(v);
    case URL:
      return isLinkCell(v);
    default:
      return isEmail(v);
  }
}

function numberFormat(flags: number): NumberFormatId {
  if (flags & NUMBER_PERCENT) return 'percent';
  if (flags & NUMBER_DOLLAR) return 'dollar';
  if (flags & NUMBER_EURO) return 'euro';
  if (flags & NUMBER_POUND) return 'pound';
  return flags & NUMBER_GROUPED ? 'number_commas' : 'number';
}

function trimmedCell(record: readonly string[], column: number): string {
  const cell = record[column];
  return cell === undefined || cell === '' ? '' : cell.trim();
}

/** One column's reading in progress: the rule being checked and what its pass gathered so far. */
class ColumnGuess {
  /** The column's type once decided. */
  type: ColumnType | undefined;
  private rule: number;
  private values = 0;
  private flags = 0;
  private truthy = false;
  private onlyDigits = true;
  private lists: ListGuess | undefined;
  private readonly words = new Map<string, number>();

  constructor(
    readonly column: number,
    private readonly candidates: number,
  ) {
    this.rule = -1;
    this.next();
  }

  /** Takes the column's next trimmed, non-empty value; false when this pass is over for the column. */
  take(v: string): boolean {
    this.values++;
    switch (this.rule) {
      case NUMBER: {
        const flags = numberShape(v);
        if (flags < 0) return this.next();
        this.flags |= flags;
        return true;
      }
      case CHECKBOX: {
        let word = this.words.get(v);
        if (word === undefined) {
          word = checkboxWord(v);
          this.words.set(v, word);
        }
        if (word === NOT_A_WORD) return this.next();
        if (word === TRUTHY) this.truthy = true;
        if (this.onlyDigits && !isDigits(v)) this.onlyDigits = false;
        return true;
      }
      case LISTS:
        if ((this.lists as ListGuess).add(v)) return true;
        this.type = { type: 'text' };
        return false;
      default:
        return passes(this.rule, v) || this.next();
    }
  }

  /** Decides the column after its pass took every row; false when another pass is needed. */
  finish(): boolean {
    if (this.values === 0) {
      this.type = { type: 'text' };
      return true;
    }
    switch (this.rule) {
      case NUMBER:
        this.type = { type: 'number', format: numberFormat(this.flags) };
        return true;
      case CHECKBOX:
        if (!this.truthy || this.onlyDigits) return this.next();
        this.type = { type: 'checkbox' };
        return true;
      case DATE:
        this.type = { type: 'date' };
        return true;
      case URL:
        this.type = { type: 'url' };
        return true;
      case EMAIL:
        this.type = { type: 'email' };
        return true;
      default:
        this.type = (this.lists as ListGuess).result(this.values);
        return true;
    }
  }

  // Moves on to the next rule not yet ruled out, to be checked from the first row again.
  private next(): false {
    let rule = this.rule + 1;
    while (rule < LISTS && !(this.candidates & (1 << rule))) rule++;
    this.rule = rule;
    this.values = 0;
    this.flags = 0;
    this.truthy = false;
    this.onlyDigits = true;
    if (rule === LISTS) this.lists = new ListGuess();
    return false;
  }
}

// The first five rules that no value of a sample of rows breaks.
function sampleCandidates(records: readonly (readonly string[])[], from: number, column: number): number {
  let candidates = ALL_RULES;
  const step = Math.max(1, Math.floor((records.length - from) / SAMPLE));
  for (let r = from; r < records.length && candidates !== 0; r += step) {
    const v = trimmedCell(records[r] as readonly string[], column);
    if (v === '') continue;
    for (let rule = NUMBER; rule < LISTS; rule++) if (candidates & (1 << rule) && !passes(rule, v)) candidates &= ~(1 << rule);
  }
  return candidates;
}

// One pass over the rows for the given columns, row by row so that the cells are read in the
// order they lie in memory; returns the columns that need another pass.
function pass(records: readonly (readonly string[])[], from: number, guesses: readonly ColumnGuess[]): ColumnGuess[] {
  let open = guesses;
  const again: ColumnGuess[] = [];
  for (let r = from; r < records.length && open.length > 0; r++) {
    const record = records[r] as readonly string[];
    let closed = 0;
    for (const guess of open) {
      const v = trimmedCell(record, guess.column);
      if (v === '' || guess.take(v)) continue;
      closed++;
      if (guess.type === undefined) again.push(guess);
    }
    if (closed > 0) {
      const waiting = new Set(again);
      open = open.filter((g) => g.type === undefined && !waiting.has(g));
    }
  }
  for (const guess of open) if (!guess.finish()) again.push(guess);
  return again;
}

/**
 * The type each of the first `width` columns is read as, from the cells of the records from
 * `from` on (missing cells count as empty), each by the first rule that fits.
 */
export function inferColumns(records: readonly (readonly string[])[], width: number, from = 0): ColumnType[] {
  const guesses = Array.from({ length: width }, (_, c) => new ColumnGuess(c, sampleCandidates(records, from, c)));
  let pending: readonly ColumnGuess[] = guesses;
  while (pending.length > 0) pending = pass(records, from, pending);
  return guesses.map((g) => g.type as ColumnType);
}
