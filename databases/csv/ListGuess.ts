/** The most options a select or multi-select column is given; a column with more is a column of codes or names, kept as text. */
export const MAX_INFERRED_OPTIONS = 200;

const MAX_OPTION_LENGTH = 40;
const PART_SEPARATOR = /\s*,\s*/;
// A part of a comma list that reads as a sentence rather than a tag: a line break, more than
// four words, or sentence punctuation at its end.
const SENTENCE_PART = /[\n\r]|(?:\S+\s+){4}\S|[.!?]$/;

/** The parts of a multi-select cell: split at commas, surrounding spaces removed, empty parts dropped. */
export function splitParts(cell: string): string[] {
  if (!cell.includes(',')) return cell === '' ? [] : [cell];
  return cell.split(PART_SEPARATOR).filter((p) => p !== '');
}

/** What a column of repeated values is read as: a multi-select, a select, or neither. */
export type ListResult =
  | { readonly type: 'multi_select' | 'select'; readonly options: readonly string[] }
  | { readonly type: 'text' };

/**
 * Reads a column's trimmed, non-empty values in order and tells whether they are the tags
 * of a multi-select or the choices of a select. Both are followed at once, so one pass over
 * the column decides; each distinct value is looked at once.
 */
export class ListGuess {
  // Each distinct value with its number of parts, in first-seen order (the select's options).
  private readonly cells = new Map<string, number>();
  private readonly parts = new Set<string>();
  private readonly firsts = new Set<string>();
  private readonly seconds = new Set<string>();
  private partTotal = 0;
  private pairs = 0;
  private onlyPairs = true;
  private comma = false;
  private multi = true;
  private select = true;

  /** Takes the next value; false once the column can be neither a multi-select nor a select. */
  add(v: string): boolean {
    const known = this.cells.get(v);
    if (known !== undefined) {
      this.partTotal += known;
      return true;
    }
    if (v.length > MAX_OPTION_LENGTH || this.cells.size >= MAX_INFERRED_OPTIONS) this.select = false;
    const count = this.multi ? this.addParts(v) : 0;
    if (!this.multi && !this.select) return false;
    this.cells.set(v, count);
    return true;
  }

  /** The column's reading once all its values were taken, of which there were `values`. */
  result(values: number): ListResult {
    if (this.multi && this.comma && this.parts.size <= Math.max(8, this.partTotal / 2) && !this.namePairs()) {
      return { type: 'multi_select', options: [...this.parts] };
    }
    const distinct = this.cells.size;
    const limit = Math.min(MAX_INFERRED_OPTIONS, Math.max(3, Math.ceil(values / 3)));
    if (this.select && values >= 3 && distinct <= limit && distinct < values) return { type: 'select', options: [...this.cells.keys()] };
    return { type: 'text' };
  }

  // Splits a value seen for the first time; a part too long, reading as a sentence or one
  // too many ends the multi-select.
  private addParts(v: string): number {
    const cellParts = splitParts(v);
    for (const part of cellParts) {
      if (part.length > MAX_OPTION_LENGTH || SENTENCE_PART.test(part)) {
        this.multi = false;
        return 0;
      }
      this.parts.add(part);
      if (this.parts.size > MAX_INFERRED_OPTIONS) {
        this.multi = false;
        return 0;
      }
    }
    this.partTotal += cellParts.length;
    if (v.includes(',')) {
      this.comma = true;
      if (cellParts.length === 2) {
        this.pairs++;
        this.firsts.add(cellParts[0] as string);
        this.seconds.add(cellParts[1] as string);
      } else this.onlyPairs = false;
    }
    return cellParts.length;
  }

  // Every listed value a pair whose first and second halves never meet, as in "Smith, John"
  // or "Lisbon, Portugal": names, not tags.
  private namePairs(): boolean {
    if (!this.onlyPairs || this.pairs < 4) return false;
    for (const first of this.firsts) if (this.seconds.has(first)) return false;
    return true;
  }
}
