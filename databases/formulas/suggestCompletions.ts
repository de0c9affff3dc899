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
const INSIDE_PROP = /prop\( *"([^"]*)$/;
const WORD_END = /[A-Za-z0-9_]*$/;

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
  const before = text.slice(0, cursor);
  const inside = INSIDE_PROP.exec(before);
  if (inside) return propertyNames(text, cursor, inside[1] ?? '', props);

  const word = (WORD_END.exec(before)?.[0] ?? '').replace(/^\d+/, '');
  const from = cursor - word.length;
  const method = before.slice(0, from).trimEnd().endsWith('.');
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
