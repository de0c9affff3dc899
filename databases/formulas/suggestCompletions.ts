import { FUNCTIONS } from './functionCatalog';
import { textLiteral } from './tokenize';
import type { PropertyInfo } from './typeCheck';

/** One completion: what the list shows, the text it inserts and where the cursor lands in it. */
export interface Completion {
  readonly kind: 'function' | 'property' | 'keyword';
  readonly label: string;
  readonly insert: string;
  /** The cursor's offset inside the inserted text. */
  readonly cursor: number;
  readonly detail: string;
}

/** The completions at a cursor and the range of the text they replace. */
export interface Completions {
  readonly from: number;
  readonly to: number;
  readonly items: readonly Completion[];
}

const KEYWORDS = ['true', 'false', 'and', 'or', 'not', 'current', 'index'];
const WORD_CHAR = /[A-Za-z0-9_]/;
const SPACE = /\s/;

// The partial name when the text before the cursor ends with 'prop(', spaces, a double quote
// and no further quote. Read backwards from the cursor, so the cost does not grow with the
// text in front (an anchored regular expression is tried at every position).
function partialPropertyName(text: string, cursor: number): string | undefined {
  const quote = text.lastIndexOf('"', cursor - 1);
  if (quote < 0) return undefined;
  let at = quote;
  while (at > 0 && text[at - 1] === ' ') at--;
  return at >= 5 && text.slice(at - 5, at) === 'prop(' ? text.slice(quote + 1, cursor) : undefined;
}

// The run of identifier characters ending at the cursor, not starting with a digit.
function wordStart(text: string, cursor: number): number {
  let from = cursor;
  while (from > 0 && WORD_CHAR.test(text[from - 1] as string)) from--;
  while (from < cursor && (text[from] as string) >= '0' && (text[from] as string) <= '9') from++;
  return from;
}

function afterDot(text: string, from: number): boolean {
  let at = from;
  while (at > 0 && SPACE.test(text[at - 1] as string)) at--;
  return text[at - 1] === '.';
}

function propertyNames(text: string, cursor: number, partial: string, props: readonly PropertyInfo[]): Completions {
  let to = cursor;
  while (to < text.length && text[to] !== '"' && text[to] !== ')') to++;
  if (text[to] === '"') to++;
  if (text[to] === ')') to++;
  const lower = partial.toLowerCase();
  const items = props
    .filter((p) => p.name.toLowerCase().includes(lower))
    .map((p): Completion => {
      // The opening quote is already typed.
      const insert = textLiteral(p.name).slice(1) + ')';
      return { kind: 'property', label: p.name, insert, cursor: insert.length, detail: p.type };
    });
  return { from: cursor - partial.length, to, items };
}

/** The completions for a formula at a cursor: property names inside prop("…"), else functions, properties and keywords. */
export function suggestCompletions(text: string, cursor: number, props: readonly PropertyInfo[]): Completions {
  const partial = partialPropertyName(text, cursor);
  if (partial !== undefined) return propertyNames(text, cursor, partial, props);

  const from = wordStart(text, cursor);
  const word = text.slice(from, cursor);
  const method = afterDot(text, from);
  const lower = word.toLowerCase();

  const functions = FUNCTIONS.filter((f) => f.name.toLowerCase().startsWith(lower) && (!method || f.min >= 1)).map(
    (f): Completion => {
      const insert = `${f.name}()`;
      const noMore = f.max === 0 || (method && f.max === 1);
      return { kind: 'function', label: f.name, insert, cursor: noMore ? insert.length : insert.length - 1, detail: f.description };
    },
  );
  if (method) return { from, to: cursor, items: functions };

  const property = (p: PropertyInfo): Completion => {
    const insert = `prop(${textLiteral(p.name)})`;
    return { kind: 'property', label: p.name, insert, cursor: insert.length, detail: `Property · ${p.type}` };
  };
  const matching = props.filter((p) => p.name.toLowerCase().includes(lower));
  if (word === '') return { from, to: cursor, items: [...matching.map(property), ...functions] };

  const keywords = KEYWORDS.filter((k) => k.startsWith(lower)).map(
    (k): Completion => ({ kind: 'keyword', label: k, insert: k, cursor: k.length, detail: 'keyword' }),
  );
  const starting = matching.filter((p) => p.name.toLowerCase().startsWith(lower));
  const rest = matching.filter((p) => !p.name.toLowerCase().startsWith(lower));
  return { from, to: cursor, items: [...starting.map(property), ...functions, ...keywords, ...rest.map(property)] };
}
