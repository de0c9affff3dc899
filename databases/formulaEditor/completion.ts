import { FUNCTION_CATEGORIES, FUNCTIONS, suggestCompletions, textLiteral, type Completion, type Completions, type PropertyInfo } from '../formulas';

/** The most suggestions the list shows at once. */
export const MAX_SHOWN = 40;

/** The suggestions for a text and cursor, cut to what the list shows. */
export function shownCompletions(text: string, cursor: number, infos: readonly PropertyInfo[]): Completions {
  const all = suggestCompletions(text, cursor, infos);
  return all.items.length > MAX_SHOWN ? { ...all, items: all.items.slice(0, MAX_SHOWN) } : all;
}

/**
 * Whether typing should open the list: only when something is being completed (a partial
 * word, a method after ".", a name inside prop("…")). After a digit, a space or an operator
 * the list would offer everything, and Enter or Tab would insert a property nobody asked for.
 */
export function completesSomething(completions: Completions, text: string): boolean {
  if (completions.items.length === 0) return false;
  if (completions.to > completions.from) return true;
  let at = completions.from;
  while (at > 0 && /\s/.test(text[at - 1] as string)) at--;
  return text[at - 1] === '.' || text[at - 1] === '"';
}

/** A text with a stretch replaced, and where the cursor goes. */
export interface TextEdit {
  readonly text: string;
  readonly cursor: number;
}

/** The text with a completion inserted over its range and the cursor where the completion puts it. */
export function applyCompletion(text: string, completions: Completions, item: Completion): TextEdit {
  return { text: text.slice(0, completions.from) + item.insert + text.slice(completions.to), cursor: completions.from + item.cursor };
}

/** The text with the selection replaced by an insertion and the cursor after it. */
export function insertAt(text: string, from: number, to: number, insert: string): TextEdit {
  return { text: text.slice(0, from) + insert + text.slice(to), cursor: from + insert.length };
}

/** The index a step up or down moves to, wrapping at either end. */
export function wrapIndex(index: number, step: number, count: number): number {
  return count === 0 ? 0 : (((index + step) % count) + count) % count;
}

/** The mark in front of a suggestion of each kind. */
export const COMPLETION_MARKS: Readonly<Record<Completion['kind'], string>> = { function: 'ƒ', property: '▤', keyword: '·' };

/** What the documentation pane shows beside the list. */
export type CompletionDoc =
  | { readonly kind: 'function'; readonly signature: string; readonly description: string; readonly example: string }
  | { readonly kind: 'property'; readonly usage: string; readonly detail: string }
  | { readonly kind: 'help' };

/** The documentation of a highlighted suggestion, or the help text when there is none to show. */
export function completionDoc(item: Completion | undefined): CompletionDoc {
  if (item?.kind === 'function') {
    const fn = FUNCTIONS.find((f) => f.name === item.label);
    if (fn) return { kind: 'function', signature: fn.signature, description: fn.description, example: fn.example };
  }
  if (item?.kind === 'property') return { kind: 'property', usage: `prop(${textLiteral(item.label)})`, detail: item.detail };
  return { kind: 'help' };
}

/** The help text of the documentation pane; Mod is ⌘ on Apple systems. */
export function formulaHelp(apple: boolean): string {
  return (
    'Functions can be called as round(x, 2) or x.round(2). Lists work with map(), filter() and friends, using current and index. ' +
    `Press Ctrl+Space for suggestions, ${apple ? '⌘' : 'Ctrl'}+Enter to save.`
  );
}

/** One entry of the reference list: what it shows, what a click inserts and its tooltip. */
export interface ReferenceEntry {
  readonly label: string;
  readonly insert: string;
  readonly title?: string;
}

/** A heading of the reference list and its entries. */
export interface ReferenceSection {
  readonly heading: string;
  readonly entries: readonly ReferenceEntry[];
}

/** The reference shown while no suggestions are: the properties, then each category's functions but prop. */
export function formulaReference(infos: readonly PropertyInfo[]): ReferenceSection[] {
  const sections: ReferenceSection[] = [{ heading: 'Properties', entries: infos.map((p) => ({ label: p.name, insert: `prop(${textLiteral(p.name)})` })) }];
  for (const category of FUNCTION_CATEGORIES) {
    const entries = FUNCTIONS.filter((f) => f.category === category && f.name !== 'prop').map((f) => ({
      label: f.name,
      insert: `${f.name}(`,
      title: f.description,
    }));
    if (entries.length > 0) sections.push({ heading: category, entries });
  }
  return sections;
}
