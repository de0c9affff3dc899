// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { byText, click, databaseHarness, press as pressOn, type } from '../../../tests/helpers/databaseHarness';
import { FormulaEditor } from './FormulaEditor';

let harness: ReturnType<typeof databaseHarness> | null = null;
afterEach(() => {
  harness?.unmount();
  harness = null;
});

let host: HTMLElement;

function open(expression = '') {
  harness = databaseHarness();
  const { store } = harness;
  host = harness.host;
  const db = store.create({ parentId: null, inline: false, name: 'Fruit', blankRows: 0 });
  const price = store.addProperty(db.id, { type: 'number', name: 'Price' });
  const formula = store.addProperty(db.id, { type: 'formula', name: 'Total', config: { formula: { expression } } });
  store.addRow(db.id, { title: 'Apple', values: { [price.id]: 3 } });
  const onClose = vi.fn();
  harness.render(
    <FormulaEditor
      database={store.database(db.id)!}
      property={formula}
      onClose={onClose}
    />,
  );
  const field = host.querySelector('textarea')!;
  const stored = () => store.database(db.id)!.properties.find((p) => p.id === formula.id)!.formula?.expression;
  return { field, onClose, stored };
}

const press = (target: Element, key: string, init: KeyboardEventInit = {}) => pressOn(key, target, init);
const status = () => host.querySelector('[role="status"]')!.textContent;
const suggestions = () => [...host.querySelectorAll('[role="option"]')].map((o) => o.textContent);
const active = () => host.querySelector('[role="option"][aria-selected="true"]')?.textContent;

describe('FormulaEditor', () => {
  it('starts with the help, checks as it is typed and shows the first row’s result', () => {
    const { field } = open();
    expect(host.querySelector('[role="dialog"]')!.getAttribute('aria-label')).toBe('Edit formula for Total');
    expect(status()).toBe('Type a formula. Use prop("Name") to read a property.');
    type(field, 'prop("Price") *');
    expect(status()).toBe('Formula ends unexpectedly');
    expect(host.querySelector('.fx-eol')).not.toBeNull();
    type(field, 'prop("Price") * 2');
    expect(status()).toBe('= 6 for “Apple”');
    expect(host.querySelector('.fx-prop')!.textContent).toBe('"Price"');
  });

  it('completes a property name inside prop("…") and stores the expression on Done', () => {
    const { field, onClose, stored } = open();
    type(field, 'prop("pr');
    expect(suggestions()).toEqual(['▤Price']);
    press(field, 'Enter');
    expect(field.value).toBe('prop("Price")');
    expect(field.selectionStart).toBe(13);
    expect(suggestions()).toEqual([]);
    type(field, 'prop("Price") * 3');
    click(byText('Done'));
    expect(stored()).toBe('prop("Price") * 3');
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('moves through suggestions with wrapping, documents the highlighted one and keeps the list open after a function', () => {
    const { field } = open();
    type(field, 'rou');
    expect(suggestions()).toEqual(['ƒround']);
    expect(host.querySelector('.fx-doc')!.textContent).toContain('Example');
    type(field, 'to');
    expect(active()).toBe('ƒtoNumber');
    press(field, 'ArrowUp');
    expect(active()).toBe('ƒtoday');
    press(field, 'ArrowDown');
    expect(active()).toBe('ƒtoNumber');
    press(field, 'Tab');
    expect(field.value).toBe('toNumber()');
    expect(field.selectionStart).toBe(9);
    // Inside the parentheses: every property, then the functions.
    expect(suggestions().slice(0, 4)).toEqual(['▤Name', '▤Tags', '▤Price', 'ƒprop']);
    expect(suggestions()).toHaveLength(40);
  });

  it('hides only the list on Escape, reopens it on Ctrl+Space, and cancels without storing', () => {
    const { field, onClose, stored } = open('1');
    expect([document.activeElement, field.selectionStart]).toEqual([field, 1]);
    type(field, '1 + pr');
    expect(suggestions().length).toBeGreaterThan(0);
    press(field, 'Escape');
    expect(suggestions()).toEqual([]);
    expect(onClose).not.toHaveBeenCalled();
    expect(host.querySelector('.fx-reference')!.textContent).toContain('Properties');
    press(field, ' ', { ctrlKey: true });
    expect(active()).toBe('▤Price');
    click(byText('Cancel'));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(stored()).toBe('1');
  });

  it('inserts reference entries at the cursor and saves on Ctrl+Enter', () => {
    const { field, stored } = open();
    type(field, ' + 1');
    field.setSelectionRange(0, 0);
    click(byText('Price'));
    expect(field.value).toBe('prop("Price") + 1');
    expect(byText('round').title).toBe('Round to the nearest whole number, or to some decimal places.');
    press(field, 'Enter', { ctrlKey: true });
    expect(stored()).toBe('prop("Price") + 1');
  });
});
