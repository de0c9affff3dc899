import type { Mark } from '@tiptap/pm/model';
import type { Token, Tokens } from 'marked';
import { NotDirect, type Gathering } from './gathering';

/** The marks an inline element of marked's HTML stands for. */
export type MarkElement = 'strong' | 'em' | 'del' | 'codespan';

/** What marked writes for a link, as the schema reads it. */
export interface LinkShape {
  /** Whether there is an element at all (marked writes only the text of a link it cannot address). */
  readonly element: boolean;
  /** The mark the schema gives that element, if any. */
  readonly mark: Mark | null;
}

/** What reading inline tokens asks of the paste it belongs to. */
export interface InlineSource {
  /** The mark the schema reads for one of marked's inline elements. */
  mark(element: MarkElement): Mark;
  linkShape(link: Tokens.Link): LinkShape;
  /** The text of a text or escape token as the browser reads marked's HTML for it. */
  plainText(token: Tokens.Text | Tokens.Escape): string;
  /** The line break node the schema reads for marked's br. */
  lineBreak(): import('@tiptap/pm/model').Node;
}

/**
 * The text of one element's children being read: neighbouring text tokens make a single text node of the
 * HTML, which is what the parser's whitespace rules look at.
 */
export interface InlineRun {
  readonly marks: readonly Mark[];
  text: string;
  afterBreak: boolean;
  /** Strip all leading whitespace (the text right after a task item's removed checkbox). */
  trimStart: boolean;
}

/** A run of text inside an element with the given marks. */
export function inlineRun(marks: readonly Mark[], text = '', trimStart = false): InlineRun {
  return { marks, text, afterBreak: false, trimStart };
}

/** Hands the run's text so far to `into` as one text node. */
export function flushRun(into: Gathering, run: InlineRun): void {
  const text = run.trimStart ? run.text.replace(/^\s+/, '') : run.text;
  run.trimStart = false;
  if (text !== '') into.text({ text, marks: run.marks, afterBreak: run.afterBreak });
  run.text = '';
}

// An element's own text, read from a run of its own; the text after it follows the element, not a break.
function inElement(source: InlineSource, tokens: readonly Token[] | null, literal: string | null, marks: readonly Mark[], into: Gathering, outer: InlineRun): void {
  flushRun(into, outer);
  const run = inlineRun(marks, literal ?? '');
  if (tokens) readInline(source, tokens, into, run);
  flushRun(into, run);
  outer.afterBreak = false;
}

/** Reads inline tokens into `into` as the schema reads the HTML marked writes for them, continuing `run`. */
export function readInline(source: InlineSource, tokens: readonly Token[], into: Gathering, run: InlineRun): void {
  for (const token of tokens) {
    switch (token.type) {
      case 'text':
      case 'escape': {
        const text = token as Tokens.Text;
        if (text.tokens) readInline(source, text.tokens, into, run);
        else if (text.escaped) throw new NotDirect();
        else run.text += source.plainText(text);
        break;
      }
      case 'strong':
      case 'em':
      case 'del':
        inElement(source, (token as Tokens.Strong).tokens, null, [...run.marks, source.mark(token.type)], into, run);
        break;
      case 'codespan':
        // Escaped whole, so its text reads back as it is.
        inElement(source, null, (token as Tokens.Codespan).text, [...run.marks, source.mark('codespan')], into, run);
        break;
      case 'br':
        flushRun(into, run);
        into.leaf(source.lineBreak(), run.marks);
        run.afterBreak = true;
        break;
      case 'link': {
        const link = token as Tokens.Link;
        const shape = source.linkShape(link);
        // An autolink's text is escaped whole, so it reads back as it is.
        if (!shape.element && link.autolink) run.text += link.text;
        else if (!shape.element) readInline(source, link.tokens, into, run);
        else {
          const marks = shape.mark ? [...run.marks, shape.mark] : run.marks;
          inElement(source, link.autolink ? null : link.tokens, link.autolink ? link.text : null, marks, into, run);
        }
        break;
      }
      default:
        throw new NotDirect();
    }
  }
}
