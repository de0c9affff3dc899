// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { PropertyRecord } from '../../values';
import { CellEditor } from './CellEditor';
import { byLabel, click, databaseHarness, press, type } from '../../../tests/helpers/databaseHarness';

let harness: ReturnType<typeof databaseHarness>;
afterEach(() => harness.unmount());

/** Opens the editor of a new property of the type on a fresh row; `closes` counts its closings. */
function openEditor(kind: PropertyRecord['type'], config: Partial<PropertyRecord> = {}, value?: unknown) {
  harness = databaseHarness();
  const { store } = harness;
  const db = store.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
  const property = kind === 'title' ? db.properties[0]! : store.addProperty(db.id, { type: kind, name: 'Field', config });
  const rowId = store.addRow(db.id, { title: 'Write' });
  if (value !== undefined) store.setValue(rowId, property.id, value);
  const cell = document.createElement('div');
  document.body.append(cell);
  const state = { closes: 0 };
  const draw = () => {
    const database = store.database(db.id)!;
    harness.render(
      <CellEditor
        database={database}
        row={store.row(rowId)!}
        property={database.properties.find((p) => p.id === property.id)!}
        anchor={cell}
        onClose={() => (state.closes += 1)}
      />,
    );
  };
  draw();
  return { store, db, property, rowId, state, cell, draw, stored: () => store.row(rowId)!.values[property.id] };
}

describe('text editor', () => {
  it('writes the title through "title" when Enter closes it, and only a changed text', () => {
    const { store, rowId, state } = openEditor('title');
    const field = byLabel<HTMLTextAreaElement>('Name');
    expect([document.activeElement === field, field.selectionStart]).toEqual([true, 5]);
    type(field, 'Write more');
    press('Enter');
    expect([store.row(rowId)!.title, state.closes]).toEqual(['Write more', 1]);
  });

  it.each([
    ['text', 'one\ntwo ', 'one\ntwo ', null],
    ['url', ' a b\n', 'a b', 'Only web, mail and phone links can be opened'],
    ['email', 'ada@\nexample', 'ada@example', "That doesn't look like an email address"],
    ['phone', ' 555 ', '555', null],
  ] as const)('a %s cell typed %j stores %j, warning %j', (kind, typed, stored, warning) => {
    const editor = openEditor(kind);
    type(byLabel('Field'), typed);
    expect(document.querySelector('.db-editor-warning')?.textContent ?? null).toBe(warning);
    press('Escape');
    expect([editor.stored(), editor.state.closes]).toEqual([stored, 1]);
  });

  it('keeps Shift+Enter as a line break and writes on a press outside', () => {
    const editor = openEditor('text', {}, 'old');
    press('Enter', byLabel('Field'), { shiftKey: true });
    expect(editor.state.closes).toBe(0);
    type(byLabel('Field'), 'new');
    click(document.body);
    expect([editor.stored(), editor.state.closes]).toEqual(['new', 1]);
  });

  it('is laid over its cell, at least 220 px wide, and labelled by the property', () => {
    openEditor('text');
    const panel = byLabel('Edit Field');
    expect([panel.getAttribute('role'), panel.style.minWidth, panel.style.top]).toEqual(['dialog', '220px', '8px']);
  });
});

describe('number editor', () => {
  it.each([
    ['1,234.5', undefined, 1234.5],
    ['25%', { format: 'percent' }, 0.25],
    ['', undefined, undefined],
  ] as const)('typing %j stores %j', (typed, settings, stored) => {
    const editor = openEditor('number', settings ? { number: settings } : {}, 7);
    type(byLabel('Field'), typed);
    press('Enter');
    expect(editor.stored()).toBe(stored);
  });

  it('warns "Enter a number" and keeps the stored value for text that is not one', () => {
    const editor = openEditor('number', { number: { format: 'dollar' } }, 7);
    const field = byLabel<HTMLInputElement>('Field');
    expect([field.value, field.inputMode, field.placeholder]).toEqual(['7', 'decimal', 'Empty']);
    type(field, '12');
    expect(document.querySelector('.db-editor-preview')!.textContent).toBe('$12.00');
    type(field, 'abc');
    expect(document.querySelector('.db-editor-warning')!.textContent).toBe('Enter a number');
    press('Escape');
    expect(editor.stored()).toBe(7);
  });
});
