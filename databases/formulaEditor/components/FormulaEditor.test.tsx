// @vitest-environment jsdom
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { testServices } from '../../../tests/helpers';
import { DatabaseServicesContext } from '../../frame';
import { databaseServicesFor } from '../../../core/app/databaseServices';
import { openStore } from '../../store/testing';
import { FormulaEditor } from './FormulaEditor';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root | null = null;
let host: HTMLElement;
beforeEach(() => {
  host = document.body.appendChild(document.createElement('div'));
});
afterEach(() => {
  act(() => root?.unmount());
  root = null;
  host.remove();
});

function open(expression = '') {
  const { store, workspace } = openStore();
  const db = store.create({ parentId: null, inline: false, name: 'Fruit', blankRows: 0 });
  const price = store.addProperty(db.id, { type: 'number', name: 'Price' });
  const formula = store.addProperty(db.id, { type: 'formula', name: 'Total', config: { formula: { expression } } });
  store.addRow(db.id, { title: 'Apple', values: { [price.id]: 3 } });
  const services = testServices();
  const dbServices = databaseServicesFor(services, workspace, store);
  const onClose = vi.fn();
  root = createRoot(host);
  act(() =>
    root!.render(
      <DatabaseServicesContext.Provider value={dbServices}>
        <FormulaEditor
          database={store.database(db.id)!}
          property={formula}
          onClose={onClose}
        />
      </DatabaseServicesContext.Provider>,
    ),
  );
  const field = host.querySelector('textarea')!;
  const stored = () => store.database(db.id)!.properties.find((p) => p.id === formula.id)!.formula?.expression;
  return { field, onClose, stored };
}

// Types by setting the whole text with the cursor at its end, as an input event does.
function type(field: HTMLTextAreaElement, text: string) {
  const setter = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value')!.set!;
  act(() => {
    setter.call(field, text);
    field.setSelectionRange(text.length, text.length);
    field.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

function press(target: Element, key: string, options: KeyboardEventInit = {}) {
  act(() => void target.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...options })));
}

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
    expect(status()).toMatch(/^= .* for “Apple”$/);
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
    act(() => (host.querySelector('.is-primary') as HTMLButtonElement).click());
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
    type(field, '1 + pr');
    expect(suggestions().length).toBeGreaterThan(0);
    press(field, 'Escape');
    expect(suggestions()).toEqual([]);
    expect(onClose).not.toHaveBeenCalled();
    expect(host.querySelector('.fx-reference')!.textContent).toContain('Properties');
    press(field, ' ', { ctrlKey: true });
    expect(active()).toBe('▤Price');
    act(() => (host.querySelector('.button:not(.is-primary)') as HTMLButtonElement).click());
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(stored()).toBe('1');
  });

  it('inserts reference entries at the cursor and saves on Ctrl+Enter', () => {
    const { field, stored } = open();
    type(field, ' + 1');
    act(() => field.setSelectionRange(0, 0));
    const entry = [...host.querySelectorAll<HTMLButtonElement>('.fx-reference-entry')].find((b) => b.textContent === 'Price')!;
    act(() => entry.click());
    expect(field.value).toBe('prop("Price") + 1');
    const round = [...host.querySelectorAll<HTMLButtonElement>('.fx-reference-entry')].find((b) => b.textContent === 'round')!;
    expect(round.title).toBe('Round to the nearest whole number, or to some decimal places.');
    press(field, 'Enter', { ctrlKey: true });
    expect(stored()).toBe('prop("Price") + 1');
  });
});
