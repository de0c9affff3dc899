import { describe, expect, it } from 'vitest';
import { matchesFilter } from '../query';
import type { FilterGroup, FilterRule } from '../schema';
import {
  appendGroup, appendTo, emptyFilter, newFilterRule, removeItem, replaceItem, setGroupOp, storedFilter, turnIntoGroup, withOperator, withValue,
} from './filterEdits';
import { viewToolsFixture } from './testing';

const rule = (id: string, operator = 'contains', value?: unknown): FilterRule => ({ kind: 'rule', id, propertyId: 'p', operator, ...(value === undefined ? {} : { value }) });
const shape = (node: FilterGroup | FilterRule): unknown => (node.kind === 'rule' ? node.id : { op: node.op, items: node.items.map(shape) });

describe('new rules', () => {
  it.each([
    ['number', 'eq'], ['status', 'is'], ['date', 'is'], ['checkbox', 'is_checked'], ['files', 'is_empty'], ['person', 'contains'], ['formula', 'eq'],
  ])('a rule on %s starts with %s and no value', (name, operator) => {
    const f = viewToolsFixture();
    const made = newFilterRule(f.database(), f.prop(name).id);
    expect(made).toEqual({ kind: 'rule', id: expect.stringMatching(/^[\w-]{8}$/), propertyId: f.prop(name).id, operator });
  });

  it.each([['no property', undefined], ['a button', 'button'], ['a deleted property', 'gone']])('a rule for %s goes on the title', (_, name) => {
    const f = viewToolsFixture();
    const id = name === 'button' ? f.prop('button').id : name;
    const made = newFilterRule(f.database(), id);
    expect(made.propertyId).toBe(f.database().properties.find((p) => p.type === 'title')!.id);
    expect(made.operator).toBe('is');
  });

  it('never makes a rule that hides every row, even on a button', () => {
    const f = viewToolsFixture();
    f.store.addRow(f.dbId, { values: {} });
    const db = f.database();
    const buttonRule = { ...newFilterRule(db), propertyId: f.prop('button').id, operator: 'is_not_empty' };
    const context = { computer: f.store.computer(), me: 'me' };
    expect(matchesFilter(db, f.store.rows(f.dbId)[0]!, { ...emptyFilter(), items: [buttonRule] }, context)).toBe(true);
  });
});

describe('changing a rule', () => {
  it.each([
    ['date', 'is', 'is_within', { relative: 'today' }, undefined],
    ['date', 'is_within', 'is_before', 'past_week', undefined],
    ['date', 'is', 'is_before', { relative: 'today' }, { relative: 'today' }],
    ['status', 'is', 'status_group_is', ['o1'], undefined],
    ['status', 'status_group_is', 'is', 'complete', undefined],
    ['status', 'is_not', 'status_group_is', ['o1'], undefined],
    ['status', 'is', 'is_not', ['o1'], ['o1']],
    ['text', 'contains', 'is', 'abc', 'abc'],
    ['number', 'eq', 'is_empty', 3, 3],
  ] as const)('%s: %s to %s keeps %j as %j', (kind, from, to, value, kept) => {
    const next = withOperator(rule('r', from, value), kind, to);
    expect(next.operator).toBe(to);
    expect(next.value).toEqual(kept);
    expect('value' in next).toBe(kept !== undefined);
  });

  it('sets and clears a value', () => {
    expect(withValue(rule('r'), 'x').value).toBe('x');
    expect('value' in withValue(rule('r', 'contains', 'x'), undefined)).toBe(false);
  });
});

describe('editing the tree', () => {
  it('turning a rule into a group, adding a rule to it and choosing Or gives A and (B or C)', () => {
    let root: FilterGroup = { ...emptyFilter(), items: [rule('A'), rule('B')] };
    root = turnIntoGroup(root, 'B');
    const group = root.items[1]!;
    expect(group).toMatchObject({ kind: 'group', op: 'and', items: [rule('B')] });
    root = appendTo(root, group.id, rule('C'));
    root = setGroupOp(root, group.id, 'or');
    expect(shape(root)).toEqual({ op: 'and', items: ['A', { op: 'or', items: ['B', 'C'] }] });
  });

  it('adds a group joined the other way from the root', () => {
    expect(shape(appendGroup(emptyFilter(), rule('A')))).toEqual({ op: 'and', items: [{ op: 'or', items: ['A'] }] });
    expect(shape(appendGroup({ ...emptyFilter(), op: 'or' }, rule('A')))).toEqual({ op: 'or', items: [{ op: 'and', items: ['A'] }] });
  });

  it('turns only top-level rules into groups', () => {
    const root = appendGroup(emptyFilter(), rule('A'));
    expect(turnIntoGroup(root, 'A')).toBe(root);
  });

  it('replaces and removes items at either depth, keeping untouched groups', () => {
    const root = appendGroup({ ...emptyFilter(), items: [rule('A')] }, rule('B'));
    const group = root.items[1]!;
    const replaced = replaceItem(root, 'A', rule('A', 'is', 'x'));
    expect(replaced.items[1]).toBe(group);
    expect(replaced.items[0]).toEqual(rule('A', 'is', 'x'));
    expect(shape(removeItem(root, 'B'))).toEqual({ op: 'and', items: ['A', { op: 'or', items: [] }] });
    expect(shape(removeItem(root, group.id))).toEqual({ op: 'and', items: ['A'] });
    expect(removeItem(root, 'nothing')).toBe(root);
  });

  it('stores a root without items as no filter', () => {
    expect(storedFilter(removeItem({ ...emptyFilter(), items: [rule('A')] }, 'A'))).toBeNull();
    const kept = { ...emptyFilter(), items: [rule('A')] };
    expect(storedFilter(kept)).toBe(kept);
  });
});
