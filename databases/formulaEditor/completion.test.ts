import { describe, expect, it } from 'vitest';
import { FUNCTION_CATEGORIES, FUNCTIONS, type PropertyInfo } from '../formulas';
import {
  applyCompletion,
  completesSomething,
  completionDoc,
  formulaHelp,
  formulaReference,
  insertAt,
  MAX_SHOWN,
  shownCompletions,
  wrapIndex,
} from './completion';

const INFOS: readonly PropertyInfo[] = [
  { id: 'title', name: 'Name', type: 'text' },
  { id: 'p1', name: 'Price', type: 'number' },
  { id: 'p2', name: 'Say "hi"', type: 'text' },
];

describe('the suggestion list', () => {
  it('shows at most 40 suggestions', () => {
    expect(shownCompletions('', 0, INFOS).items).toHaveLength(MAX_SHOWN);
    expect(shownCompletions('rou', 3, INFOS).items.map((i) => i.label)).toEqual(['round']);
  });

  it.each([
    ['ro', true],
    ['prop("', true],
    ['prop("Pr', true],
    ['x.', true],
    ['x. ', true],
    // Nothing is being completed after a digit, a space or an operator.
    ['12', false],
    ['1 + ', false],
    ['(', false],
    ['zzz', false],
  ])('typing up to %j opens it: %s', (text, opens) => {
    expect(completesSomething(shownCompletions(text, text.length, INFOS), text)).toBe(opens);
  });

  it('inserts over the range and puts the cursor where the suggestion says', () => {
    const text = 'prop("pr") * 2';
    const completions = shownCompletions(text, 8, INFOS);
    const price = completions.items.find((i) => i.label === 'Price');
    expect(applyCompletion(text, completions, price!)).toEqual({ text: 'prop("Price") * 2', cursor: 13 });
    const round = shownCompletions('1 + rou', 7, INFOS);
    expect(applyCompletion('1 + rou', round, round.items[0]!)).toEqual({ text: '1 + round()', cursor: 10 });
    expect(insertAt('a + b', 2, 3, 'prop("X")')).toEqual({ text: 'a prop("X") b', cursor: 11 });
  });

  it.each([
    [0, 1, 3, 1],
    [2, 1, 3, 0],
    [0, -1, 3, 2],
    [0, 1, 0, 0],
  ])('moves from %i by %i among %i to %i', (index, step, count, expected) => {
    expect(wrapIndex(index, step, count)).toBe(expected);
  });
});

describe('the documentation pane', () => {
  it('documents a function, a property, or gives the help text', () => {
    const [round] = shownCompletions('rou', 3, INFOS).items;
    expect(completionDoc(round)).toEqual({
      kind: 'function',
      signature: FUNCTIONS.find((f) => f.name === 'round')!.signature,
      description: FUNCTIONS.find((f) => f.name === 'round')!.description,
      example: FUNCTIONS.find((f) => f.name === 'round')!.example,
    });
    const say = shownCompletions('sa', 2, INFOS).items[0];
    expect(completionDoc(say)).toEqual({ kind: 'property', usage: 'prop("Say \\"hi\\"")', detail: 'Property · text' });
    expect(completionDoc(shownCompletions('tru', 3, INFOS).items.find((i) => i.kind === 'keyword'))).toEqual({ kind: 'help' });
    expect(completionDoc(undefined)).toEqual({ kind: 'help' });
  });

  it('names the save shortcut of the platform', () => {
    expect(formulaHelp(true)).toBe(
      'Functions can be called as round(x, 2) or x.round(2). Lists work with map(), filter() and friends, using current and index. Press Ctrl+Space for suggestions, ⌘+Enter to save.',
    );
    expect(formulaHelp(false)).toMatch(/Press Ctrl\+Space for suggestions, Ctrl\+Enter to save\.$/);
  });
});

describe('formulaReference', () => {
  it('lists the properties, then each category with its functions but prop', () => {
    const sections = formulaReference(INFOS);
    expect(sections.map((s) => s.heading)).toEqual(['Properties', ...FUNCTION_CATEGORIES]);
    expect(sections[0]!.entries.map((e) => e.insert)).toEqual(['prop("Name")', 'prop("Price")', 'prop("Say \\"hi\\"")']);
    const property = sections[1]!;
    expect(property.entries.map((e) => e.label)).not.toContain('prop');
    expect(property.entries[0]).toEqual({ label: 'id', insert: 'id(', title: FUNCTIONS.find((f) => f.name === 'id')!.description });
    expect(sections.slice(1).reduce((n, s) => n + s.entries.length, 0)).toBe(FUNCTIONS.length - 1);
  });
});
