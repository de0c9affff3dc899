import { describe, expect, it } from 'vitest';
import { formulaError, type FormulaError } from '../formulas';
import { openStore } from '../store/testing';
import { formulaStatus, otherPropertyInfos, previewFormula, type FormulaSample } from './preview';

const BROKEN: FormulaError = formulaError('Unexpected ")"', 2, 3);
const LATE: FormulaError = formulaError('Division by zero', 0, 5);
const sample = (error?: FormulaError) => ({ row: { title: 'Apple' }, error }) as unknown as FormulaSample;

describe('formulaStatus', () => {
  it.each([
    ['', [BROKEN], null, 'blank'],
    ['  \n', [], sample(), 'blank'],
    ['1 +)', [BROKEN], sample(LATE), 'error:Unexpected ")"'],
    ['1 / 0', [], sample(LATE), 'error:Division by zero'],
    ['1 + 1', [], sample(), 'value'],
    ['1 + 1', [], null, 'noRows'],
  ])('%j', (expression, errors, s, expected) => {
    const status = formulaStatus(expression, { errors }, s);
    expect(status.kind === 'error' ? `error:${status.error.message}` : status.kind).toBe(expected);
  });
});

function tracker() {
  const { store } = openStore();
  const db = store.create({ parentId: null, inline: false, name: 'Fruit', blankRows: 0 });
  const price = store.addProperty(db.id, { type: 'number', name: 'Price' });
  const total = store.addProperty(db.id, { type: 'formula', name: 'Total', config: { formula: { expression: 'prop("Price") * 2' } } });
  const edited = store.addProperty(db.id, { type: 'formula', name: 'Edited', config: { formula: { expression: '1' } } });
  const record = () => store.database(db.id)!;
  const property = () => record().properties.find((p) => p.id === edited.id)!;
  const preview = (expression: string) => previewFormula(store, record(), property(), otherPropertyInfos(record(), property()), expression);
  return { store, db, price, total, edited, preview };
}

describe('previewFormula', () => {
  it('is sound but shows no value while the database has no rows', () => {
    expect(tracker().preview('prop("Total") + 1').status.kind).toBe('noRows');
  });

  it('computes the draft for the first row in manual order, reading other formulas', () => {
    const t = tracker();
    const first = t.store.addRow(t.db.id, { title: 'Apple', values: { [t.price.id]: 3 } });
    t.store.addRow(t.db.id, { title: 'Pear', values: { [t.price.id]: 5 } });
    const { status } = t.preview('prop("Total") + 1');
    expect(status.kind).toBe('value');
    if (status.kind !== 'value') return;
    expect(status.sample.row.id).toBe(first);
    expect(status.sample.computer.value(status.sample.row, status.sample.property)).toBe(7);
    // The stored expression is untouched until the editor saves.
    expect(t.store.database(t.db.id)!.properties.find((p) => p.id === t.edited.id)!.formula?.expression).toBe('1');
  });

  it('checks the draft without the property being edited, and reports evaluation errors with their span', () => {
    const t = tracker();
    t.store.addRow(t.db.id, { title: 'Apple' });
    const self = t.preview('prop("Edited")').status;
    expect(self.kind === 'error' && self.error.message).toBe('No property named "Edited"');
    const late = t.preview('1 + 1 / 0').status;
    expect(late.kind === 'error' && late.error).toEqual({ message: 'Division by zero', span: { from: 4, to: 9 } });
  });

  it('shows a formula on a cycle through the draft as depending on itself', () => {
    const t = tracker();
    t.store.addRow(t.db.id, { title: 'Apple' });
    t.store.updateProperty(t.db.id, t.total.id, { formula: { expression: 'prop("Edited") + 1' } });
    const status = t.preview('prop("Total")').status;
    expect(status.kind === 'error' && status.error.message).toBe('This formula depends on itself');
  });
});
