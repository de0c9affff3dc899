import { describe, expect, it } from 'vitest';
import type { Span } from '../formulas';
import { highlightFormula, type HighlightSegment } from './highlight';

// Runs as "class:text" (plain text bare), the error's runs in braces, the end marker as ⟨eol⟩.
function show(text: string, error: Span | null = null): string {
  const h = highlightFormula(text, error);
  const runs = (list: readonly HighlightSegment[]) => list.map((r) => (r.className ? `${r.className}:${r.text}` : r.text)).join('|');
  const parts = [runs(h.before), h.error.length > 0 ? `{${runs(h.error)}}` : '', runs(h.after), h.errorAtEnd ? '⟨eol⟩' : ''];
  return parts.filter((p) => p !== '').join('|');
}

describe('highlightFormula', () => {
  it.each([
    ['prop("Price") * 2', 'fx-fn:prop|fx-op:(|fx-prop:"Price"|fx-op:)| |fx-op:*| |fx-num:2'],
    ['x.prop("A")', 'fx-var:x|fx-op:.|fx-fn:prop|fx-op:(|fx-prop:"A"|fx-op:)'],
    ['contains("a", "b")', 'fx-fn:contains|fx-op:(|fx-str:"a"|fx-op:,| |fx-str:"b"|fx-op:)'],
    ['true and not x or false', 'fx-kw:true| |fx-kw:and| |fx-kw:not| |fx-var:x| |fx-kw:or| |fx-kw:false'],
    ['not(current) == index', 'fx-fn:not|fx-op:(|fx-var:current|fx-op:)| |fx-op:==| |fx-var:index'],
    // A text literal is the property's name only right after "prop(".
    ['prop ("A") + ("B")', 'fx-fn:prop| |fx-op:(|fx-prop:"A"|fx-op:)| |fx-op:+| |fx-op:(|fx-str:"B"|fx-op:)'],
    ['1.5e3 /* note */', 'fx-num:1.5e3| /* note */'],
    ['“curly”', 'fx-str:“curly”'],
  ])('%s', (text, expected) => {
    expect(show(text)).toBe(expected);
  });

  it.each<[string, Span, string]>([
    ['1 + 2', { from: 4, to: 5 }, 'fx-num:1| |fx-op:+| |{fx-num:2}'],
    // A zero-width error still marks one character.
    ['1 + 2', { from: 2, to: 2 }, 'fx-num:1| |{fx-op:+}| |fx-num:2'],
    ['sum(1, 2', { from: 8, to: 8 }, 'fx-fn:sum|fx-op:(|fx-num:1|fx-op:,| |fx-num:2|⟨eol⟩'],
    ['prop("Pri")', { from: 5, to: 10 }, 'fx-fn:prop|fx-op:(|{fx-prop:"Pri"}|fx-op:)'],
    // An error spanning several tokens wraps them all, keeping their own classes inside.
    ['1 + "a" * 2', { from: 4, to: 11 }, 'fx-num:1| |fx-op:+| |{fx-str:"a"| |fx-op:*| |fx-num:2}'],
    // Text that cannot be tokenised is shown plain, its error still marked.
    ['1 # 2', { from: 2, to: 3 }, '1 |{#}| 2'],
    ['"abc', { from: 0, to: 4 }, '{"abc}'],
    // 0, 0 points nowhere (a cycle has no place in the text).
    ['prop("B")', { from: 0, to: 0 }, 'fx-fn:prop|fx-op:(|fx-prop:"B"|fx-op:)'],
    ['', { from: 0, to: 0 }, '⟨eol⟩'],
  ])('%s with an error at %o', (text, error, expected) => {
    expect(show(text, error)).toBe(expected);
  });

  it('keeps every character in order, across lines and errors', () => {
    for (const text of ['if(\n  prop("A") > 1,\n  "yes",\n  "no")', '  lets(a, 1,\tb, a + 1, a * b)  ', 'x.map(current * 2)']) {
      const h = highlightFormula(text, { from: 3, to: 9 });
      expect([...h.before, ...h.error, ...h.after].map((r) => r.text).join('')).toBe(text);
    }
  });
});
