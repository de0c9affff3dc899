import { tokenize, type Span, type Token } from '../formulas';

/** A run of formula text and the style class it is drawn with, null for plain text. */
export interface HighlightSegment {
  readonly text: string;
  readonly className: string | null;
}

const KEYWORDS: ReadonlySet<string> = new Set(['true', 'false', 'and', 'or', 'not']);

function tokenClass(tokens: readonly Token[], i: number): string {
  const token = tokens[i] as Token;
  switch (token.kind) {
    case 'number':
      return 'fx-num';
    case 'text':
      return tokens[i - 2]?.kind === 'ident' && tokens[i - 2]?.text === 'prop' ? 'fx-prop' : 'fx-str';
    case 'ident':
      if (tokens[i + 1]?.text === '(') return 'fx-fn';
      return KEYWORDS.has(token.text) ? 'fx-kw' : 'fx-var';
    case 'op':
      return 'fx-op';
    default: {
      const never: never = token.kind;
      return never;
    }
  }
}

// Class boundaries of the text: one class per character, null for white space, comments and
// text that cannot be tokenised.
function characterClasses(text: string): (string | null)[] {
  const classes = new Array<string | null>(text.length).fill(null);
  const result = tokenize(text);
  if ('error' in result) return classes;
  const tokens = result.tokens;
  for (let i = 0; i < tokens.length; i++) {
    const token = tokens[i] as Token;
    classes.fill(tokenClass(tokens, i), token.from, token.to);
  }
  return classes;
}

// The runs of one stretch of the text, a run per change of class.
function runs(text: string, classes: readonly (string | null)[], from: number, to: number): HighlightSegment[] {
  const out: HighlightSegment[] = [];
  let start = from;
  for (let i = from + 1; i <= to; i++) {
    if (i < to && classes[i] === classes[start]) continue;
    out.push({ text: text.slice(start, i), className: classes[start] ?? null });
    start = i;
  }
  return out;
}

/** The formula text drawn in styled runs: the runs before the error, those inside it, and those after. */
export interface Highlight {
  readonly before: readonly HighlightSegment[];
  /** The runs wrapped in the error class; empty when the error is at the end or points nowhere. */
  readonly error: readonly HighlightSegment[];
  readonly after: readonly HighlightSegment[];
  /** Whether a one-space error marker follows the text. */
  readonly errorAtEnd: boolean;
}

/**
 * The formula text cut into styled runs, the same characters in the same order, with the
 * error's span (at least one character) set apart to be wrapped in the error class, or an
 * error at the very end marked after the text. A span of 0, 0 in a non-empty text points nowhere.
 */
export function highlightFormula(text: string, error: Span | null): Highlight {
  const classes = characterClasses(text);
  const nowhere = !error || (error.from === 0 && error.to === 0 && text.length > 0);
  if (nowhere || error.from >= text.length) {
    return { before: runs(text, classes, 0, text.length), error: [], after: [], errorAtEnd: !nowhere };
  }
  const from = Math.max(0, error.from);
  const to = Math.min(text.length, Math.max(error.to, from + 1));
  return {
    before: runs(text, classes, 0, from),
    error: runs(text, classes, from, to),
    after: runs(text, classes, to, text.length),
    errorAtEnd: false,
  };
}
