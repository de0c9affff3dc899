import { describe, expect, it } from 'vitest';
import { openStore } from '../store/testing';
import type { PropertyType } from '../values';
import { conditionChoices, defaultActionValue, newAction, numberActionValue, triggerProperties } from './actionDrafts';

function database(types: readonly PropertyType[]) {
  const { store } = openStore();
  const db = store.create({ parentId: null, inline: false, blankRows: 0 });
  const ids = types.map((type) => store.addProperty(db.id, { type, name: type }).id);
  return { store, db: () => store.database(db.id)!, ids };
}

describe('action drafts', () => {
  it.each([
    ['checkbox', true],
    ['date', { start: '@today' }],
    ['person', ['@me']],
    ['number', 0],
    ['text', ''],
    ['multi_select', []],
  ] as const)('starts a %s value as the default', (type, expected) => {
    const { db, ids } = database([type]);
    const property = db().properties.find((p) => p.id === ids[0]);
    expect(defaultActionValue(property)).toEqual(expected);
  });

  it('sets the first property the editor can offer, skipping relations and files', () => {
    const { store, db, ids } = database(['files', 'formula', 'checkbox']);
    // The new database's own Tags property would come first.
    for (const p of db().properties) if (p.type === 'multi_select') store.deleteProperty(db().id, p.id);
    expect(newAction('set_property', db())).toEqual({ type: 'set_property', propertyId: ids[2], value: true });
    expect(newAction('notify', db())).toEqual({ type: 'notify', message: '{{Name}} was updated' });
  });

  it.each([
    ['+1', '+1'],
    ['-2', '-2'],
    ['  ', null],
    ['5', 5],
  ])('reads the number field %j', (text, value) => {
    expect(numberActionValue(text)).toEqual(value);
  });

  it('offers the conditions of each kind of trigger property, and never computed ones as triggers', () => {
    const { store, db, ids } = database(['checkbox', 'number', 'formula']);
    const tags = db().properties.find((p) => p.type === 'multi_select')!;
    const option = store.addOption(db().id, tags.id, 'Urgent');
    expect(conditionChoices(db(), db().properties.find((p) => p.id === tags.id)!)).toEqual([
      { label: 'to anything', to: null },
      { label: 'to include Urgent', to: { operator: 'contains', value: [option.id] } },
    ]);
    const [checkbox, number] = ids.map((id) => store.database(db().id)!.properties.find((p) => p.id === id)!);
    expect(conditionChoices(db(), checkbox!).map((c) => c.to)).toEqual([null, { operator: 'is_checked' }, { operator: 'is_not_checked' }]);
    expect(conditionChoices(db(), number!).map((c) => c.label)).toEqual(['to anything', 'to a value', 'to empty']);
    expect(triggerProperties(db()).map((p) => p.type)).not.toContain('formula');
  });
});
