import { describe, expect, it } from 'vitest';
import { PatternTooSlow } from './machine';
import { findMatches, patternProgram, substitute } from './search';
import { seededRandom } from '../../../tests/helpers';

function ours(pattern: string, text: string): unknown[] {
  const program = patternProgram(pattern);
  if (!program) throw new Error(`invalid ${pattern}`);
  return findMatches(program, text, { left: 1e7 }, 10_000).map((m) => [m.from, text.slice(m.from, m.to), ...m.groups]);
}

function native(pattern: string, text: string): unknown[] {
  return [...text.matchAll(new RegExp(pattern, 'g'))].map((m) => [m.index, ...m]);
}

// Each pattern is matched against every text, and must find what the platform's engine finds.
const PATTERNS = [
  'a', 'ab|a', 'a|ab', '\\d+', '[a-c]+?', 'x*', '(a)|(b)', '(a|b)+', '(a*)*', '(a*)+b', '(?:a|b)*?c', '(a)?b',
  '^a', 'a$', '^$', '\\bfoo\\b', '\\Bo', '(\\w)\\1', '(?<w>\\w)\\k<w>', '(a)(?=b)', '(?!a).', '(?<=a)b', '(?<!a)b',
  '(?<=(\\d+))x', '(?<=\\1(a))b', 'a{2}', 'a{1,2}?', 'a{2,}', '(?:ab){2,3}', '[^a]', '.', '[\\s\\S]', '\\s+',
  'a.b', '(a|ab)(c|bcd)(d*)', '((a)|b)+', '(z)((a+)?(b+)?(c))*',
  '\\u0041', '\\x41', '\\cJ', '\\0', '[\\b]', '\\/', '(?:)', 'é+', '[à-ÿ]', '\\p', '\\8',
  '(?:(a)|b)\\1c',
];
const TEXTS = ['', 'a', 'ab', 'abc', 'aab', 'bab', 'a\nb', 'xAbyaBz', 'foo food', 'aa bb cc', '123x45x', 'zaacbbbcac', 'éèÀ', 'a\u2028b', 'bac', 'aaa', 'b', 'p8', 'xy', 'ac bc'];

describe('findMatches agrees with the platform engine', () => {
  it.each(PATTERNS)('%s', (pattern) => {
    for (const text of TEXTS) expect([text, ours(pattern, text)]).toEqual([text, native(pattern, text)]);
  });

  it('on seeded random patterns and texts', () => {
    const rand = seededRandom(7).below;
    const atoms = ['a', 'b', '.', '\\w', '[ab]', '[^a]', '^', '$', '\\b', '\\1'];
    const gen = (depth: number): string => {
      const parts: string[] = [];
      for (let i = 0, n = 1 + rand(3); i < n; i++) {
        const r = rand(10);
        let atom = depth > 0 && r < 3 ? ['(', '(?:', '(?=', '(?!', '(?<='][rand(5)] + gen(depth - 1) + ')' : (atoms[rand(atoms.length)] as string);
        if (rand(3) === 0 && !/^[\^$]|^\\b|^\(\?[=!<]/.test(atom)) atom += ['*', '+', '?', '{1,2}', '{0,}'][rand(5)] + (rand(3) === 0 ? '?' : '');
        parts.push(atom);
      }
      return parts.join('') + (rand(4) === 0 ? '|' + gen(depth - 1) : '');
    };
    for (let k = 0; k < 400; k++) {
      const pattern = gen(2);
      const text = Array.from({ length: rand(8) }, () => 'abc '[rand(4)]).join('');
      expect([pattern, text, ours(pattern, text)]).toEqual([pattern, text, native(pattern, text)]);
    }
  });

  it('reports invalid patterns as such', () => {
    expect(patternProgram('(')).toBeNull();
    expect(patternProgram('a**')).toBeNull();
    expect(patternProgram('[b-a]')).toBeNull();
  });
});

describe('substitute', () => {
  it.each([
    ['(\\w)(\\d)', 'a1 b2', '[$2$1]'],
    ['b', 'abc', "$$|$&|$`|$'"],
    ['(a)', 'a', '$0 $00 $1 $01 $10 $2 $'],
    ['(?<x>a)', 'a', '<$<x>|$<y>|$<x'],
    ['a', 'a', '$<x>'],
    ['(a)|(b)', 'b', '[$1][$2]'],
  ])('%s over %s with %s', (pattern, text, replacement) => {
    const program = patternProgram(pattern);
    if (!program) throw new Error('invalid');
    const [m] = findMatches(program, text, { left: 1e6 }, 1);
    if (!m) throw new Error('no match');
    const mine = text.slice(0, m.from) + substitute(replacement, m, text, program) + text.slice(m.to);
    expect(mine).toBe(text.replace(new RegExp(pattern), replacement));
  });
});

describe('the step budget', () => {
  const long = 'a'.repeat(100_000) + '!';
  it.each([
    ['(a+)+$', long],
    ['(a|a)*$', long],
    ['(a|aa)+$', 'a'.repeat(60) + '!'],
    ['a*a*a*a*b', long],
    ['\\s*$', ' '.repeat(100_000) + 'x'],
    ['(.*)*x', long],
    ['^(\\w+\\s?)*$', 'word '.repeat(20) + '!'],
  ])('stops %s quickly', (pattern, text) => {
    const program = patternProgram(pattern);
    if (!program) throw new Error('invalid');
    // Unbounded, any of these runs for minutes or longer; the budget ends it.
    expect(() => findMatches(program, text, { left: 2_000_000 }, 10_000)).toThrow(PatternTooSlow);
  });

  it('is enough for ordinary work on the longest texts', () => {
    const text = 'lorem ipsum dolor sit amet, '.repeat(3500);
    const program = patternProgram('\\b\\w+\\b');
    if (!program) throw new Error('invalid');
    expect(findMatches(program, text, { left: 2_000_000 }, 10_000)).toHaveLength(10_000);
  });
});
