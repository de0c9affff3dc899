import { describe, expect, it } from 'vitest';
import { parseFormula } from './parse';
import type { FormulaNode } from './syntax';
import { textLiteral, tokenize } from './tokenize';

function show(n: FormulaNode): string {
  switch (n.kind) {
    case 'number':
    case 'boolean':
      return String(n.value);
    case 'text':
      return JSON.stringify(n.value);
    case 'name':
      return n.name;
    case 'list':
      return `[${n.items.map(show).join(' ')}]`;
    case 'unary':
      return `(${n.op} ${show(n.argument)})`;
    case 'binary':
      return `(${n.op} ${show(n.left)} ${show(n.right)})`;
    case 'conditional':
      return `(? ${show(n.test)} ${show(n.then)} ${show(n.else)})`;
    case 'call':
      return `(${n.method ? '.' : ''}${n.name}${n.args.map((a) => ' ' + show(a)).join('')})`;
  }
}

function tree(src: string): string {
  const r = parseFormula(src);
  if ('error' in r) throw new Error(r.error.message);
  return show(r.ast);
}

describe('tokenize', () => {
  it.each([
    ['.5', 0.5],
    ['1e3', 1000],
    ['2.5E-2', 0.025],
    ['12', 12],
  ])('reads the number %s', (src, value) => {
    const r = tokenize(src);
    expect('tokens' in r && r.tokens.map((t) => t.value)).toEqual([value]);
  });

  it('stops a number before a dot with no digit and an exponent with no digits', () => {
    const r = tokenize('1.e 2e+x');
    expect('tokens' in r && r.tokens.map((t) => t.text)).toEqual(['1', '.', 'e', '2', 'e', '+', 'x']);
  });

  it.each([
    [`"a\\"b"`, 'a"b'],
    [`'it\\'s'`, "it's"],
    ['“curly”', 'curly'],
    ['“mixed"', 'mixed'],
    ['”right”', 'right'],
    [`"line\\nbreak\\ttab\\q"`, 'line\nbreak\ttabq'],
    [`'say "hi"'`, 'say "hi"'],
  ])('reads the text literal %s', (src, value) => {
    const r = tokenize(src);
    expect('tokens' in r && r.tokens.map((t) => t.value)).toEqual([value]);
  });

  it.each(['plain', 'say "hi"', 'back\\slash', 'line\nbreak', 'cr\r and \u0001', '“curly”', ''])(
    'writes %j as a literal that reads back exactly',
    (value) => {
      const r = tokenize(`prop(${textLiteral(value)})`);
      expect('tokens' in r && r.tokens[2]?.value).toBe(value);
    },
  );

  it('skips white space and comments, closed or running to the end', () => {
    const r = tokenize(' a /* note */ + /* open');
    expect('tokens' in r && r.tokens.map((t) => [t.text, t.from, t.to])).toEqual([
      ['a', 1, 2],
      ['+', 14, 15],
    ]);
  });

  it('takes the longest operator and Unicode identifiers', () => {
    const r = tokenize('größe>=1&&Ünïcode_2||x!=y');
    expect('tokens' in r && r.tokens.map((t) => `${t.kind}:${t.text}`)).toEqual([
      'ident:größe', 'op:>=', 'number:1', 'op:&&', 'ident:Ünïcode_2', 'op:||', 'ident:x', 'op:!=', 'ident:y',
    ]);
  });

  it.each([
    ['"abc', 'Text is missing its closing quote', 0, 4],
    ['1 + “abc', 'Text is missing its closing quote', 4, 8],
    ['1 # 2', 'Unexpected character "#"', 2, 3],
  ])('reports %s', (src, message, from, to) => {
    expect(tokenize(src)).toEqual({ error: { message, span: { from, to } } });
  });
});

describe('parseFormula precedence', () => {
  it.each([
    ['1 + 2 * 3 ^ 2', '(+ 1 (* 2 (^ 3 2)))'],
    ['-2 ^ 2', '(- (^ 2 2))'],
    ['2 ^ 3 ^ 2', '(^ 2 (^ 3 2))'],
    ['2 ^ -1', '(^ 2 (- 1))'],
    ['-a * b', '(* (- a) b)'],
    ['1 < 2 == true', '(== (< 1 2) true)'],
    ['a ? b : c ? d : e', '(? a b (? c d e))'],
    ['a or b and c || d && e', '(or (or a (and b c)) (and d e))'],
    ['1 - 2 - 3', '(- (- 1 2) 3)'],
    ['8 / 4 % 3 * 2', '(* (% (/ 8 4) 3) 2)'],
    ['!a == not b', '(== (not a) (not b))'],
    ['not(a)', '(not a)'],
    ['a ? b ? 1 : 2 : 3', '(? a (? b 1 2) 3)'],
    ['x > 1 ? "y" : "n"', '(? (> x 1) "y" "n")'],
  ])('%s', (src, expected) => {
    expect(tree(src)).toBe(expected);
  });

  it.each([
    ['prop("Tags").length()', '(.length (prop "Tags"))'],
    ['prop("Tags").length', '(.length (prop "Tags"))'],
    ['x.round(2).abs', '(.abs (.round x 2))'],
    ['[3, 1, 2].sort()', '(.sort [3 1 2])'],
    ['[]', '[]'],
    ['f()', '(f)'],
    ['-x.abs()', '(- (.abs x))'],
    ['lets(a, 1, b, a + 1, a * b)', '(lets a 1 b (+ a 1) (* a b))'],
    ['[5, 8].findIndex(current > 6)', '(.findIndex [5 8] (> current 6))'],
  ])('calls and lists: %s', (src, expected) => {
    expect(tree(src)).toBe(expected);
  });

  it('gives nodes their spans, widening parenthesised ones', () => {
    const r = parseFormula('(1 + 2) * x.f(3)');
    if (!('ast' in r) || r.ast.kind !== 'binary') throw new Error('no tree');
    expect([r.ast.from, r.ast.to]).toEqual([0, 16]);
    expect([r.ast.left.from, r.ast.left.to]).toEqual([0, 7]);
    const right = r.ast.right;
    expect(right.kind === 'call' && [right.from, right.to, right.nameSpan.from, right.nameSpan.to]).toEqual([10, 16, 12, 13]);
  });
});

describe('parseFormula errors', () => {
  it.each([
    ['prop("Price") = 3', 'Use == to compare values', 14, 15],
    ['sum(1, 2', 'Missing closing ")"', 8, 8],
    ['sum(1 2)', 'Expected closing ")" but found "2"', 6, 7],
    ['[1, 2,]', 'Unexpected "]"', 6, 7],
    ['[1, 2', 'Missing closing "]"', 5, 5],
    ['', 'Formula is empty', 0, 0],
    ['  /* just a note */ ', 'Formula is empty', 0, 0],
    ['1 +', 'Formula ends unexpectedly', 3, 3],
    ['a ? b', 'Missing ":" in a ? : expression', 5, 5],
    ['a ? b , c', 'Expected ":" in a ? : expression but found ","', 6, 7],
    ['(1 + 2))', 'Unmatched ")"', 7, 8],
    ['1 2', 'Unexpected "2"', 2, 3],
    ['x.(1)', 'Expected a function name after "."', 2, 3],
    ['x.', 'Expected a function name after "."', 1, 2],
    ['* 2', 'Unexpected "*"', 0, 1],
    ['"abc', 'Text is missing its closing quote', 0, 4],
    ['#', 'Unexpected character "#"', 0, 1],
  ])('%s', (src, message, from, to) => {
    expect(parseFormula(src)).toEqual({ error: { message, span: { from, to } } });
  });

  it.each([
    ['parentheses', '('.repeat(5000) + '1' + ')'.repeat(5000)],
    ['parentheses just past the cap', '('.repeat(201) + '1' + ')'.repeat(201)],
    ['signs', '-'.repeat(5000) + '1'],
    ['powers', Array(3000).fill('2').join(' ^ ')],
    ['a long chain of methods', 'x' + '.abs()'.repeat(3000)],
    ['nested calls', 'abs('.repeat(300) + '1' + ')'.repeat(300)],
    ['nested conditionals', 'true ? '.repeat(300) + '1' + ' : 2'.repeat(300)],
    ['nested lists', '['.repeat(3000) + ']'.repeat(3000)],
    ['chains inside deep parentheses', '(1 + '.repeat(300) + '1' + ')'.repeat(300)],
  ])('stops deep nesting with an error instead of overflowing: %s', (_label, src) => {
    const r = parseFormula(src);
    expect('error' in r && r.error.message).toBe('Formula is nested too deeply');
  });

  it.each([
    ['parentheses', '('.repeat(199) + '1' + ')'.repeat(199)],
    ['a 5 000-term sum', Array(5000).fill('1').join(' + ')],
    ['a chain of mixed operators', Array(5000).fill('a').join(' * 2 - ')],
    ['a chain of "and"', Array(5000).fill('true').join(' and ')],
  ])('accepts flat or moderately nested formulas: %s', (_label, src) => {
    expect('ast' in parseFormula(src)).toBe(true);
  });
});
