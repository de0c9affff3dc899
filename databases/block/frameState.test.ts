import { describe, expect, it } from 'vitest';
import { openStore } from '../store/testing';
import { activeViewOf, appendRuleFor, emptyMessage } from './frameState';

describe('the frame state', () => {
  it('takes the chosen view while it exists, else the first of the set', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    const second = store.addView(db.id, 'main', 'table');
    const views = store.views(db.id);
    expect(activeViewOf(views, second.id)?.id).toBe(second.id);
    expect(activeViewOf(views, 'gone')?.id).toBe(views[0]?.id);
  });

  it.each([
    ['abc', 2, 'No pages match “abc”.'],
    ['', 1, 'No pages match the filters.'],
    ['  ', 0, 'No pages yet.'],
  ])('says why nothing shows (search %j, %i rules)', (search, rules, message) => {
    expect(emptyMessage(search, rules)).toBe(message);
  });

  it('appends a rule for a column to the top level, starting from the empty filter', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    const number = store.addProperty(db.id, { type: 'number', name: 'Points' });
    const first = appendRuleFor(store.database(db.id)!, null, number.id);
    expect(first).toMatchObject({ kind: 'group', id: 'root', op: 'and', items: [{ kind: 'rule', propertyId: number.id }] });
    const second = appendRuleFor(store.database(db.id)!, { ...first, op: 'or' }, 'title');
    expect(second.op).toBe('or');
    expect(second.items.map((item) => item.kind === 'rule' && item.propertyId)).toEqual([number.id, 'title']);
    expect(second.items[1]).not.toHaveProperty('value');
  });
});
