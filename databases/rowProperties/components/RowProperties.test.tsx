// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { RowProperties } from './RowProperties';
import { byLabel, byText, click, databaseHarness, press } from '../../../tests/helpers/databaseHarness';

let harness: ReturnType<typeof databaseHarness>;
afterEach(() => harness.unmount());

function setUp() {
  harness = databaseHarness();
  const { store, workspace } = harness;
  const db = store.create({ parentId: null, inline: false, name: 'Tasks', view: 'board', blankRows: 0 });
  const done = store.addProperty(db.id, { type: 'checkbox', name: 'Done' });
  const notes = store.addProperty(db.id, { type: 'text', name: 'Notes' });
  store.addProperty(db.id, { type: 'created_time', name: 'Created' });
  const rowId = store.addRow(db.id, { title: 'Write' });
  const draw = (pageId = rowId, readOnly = false) => harness.render(<RowProperties page={workspace.getPage(pageId)!} readOnly={readOnly} />);
  store.subscribe(() => draw());
  return { store, workspace, db, done, notes, rowId, draw };
}

const valueOf = (name: string) => [...document.querySelectorAll<HTMLElement>('.db-prop-line')].find((l) => l.querySelector('.db-prop-name')!.textContent === name)!.querySelector<HTMLElement>('.db-prop-value')!;
const editorOpen = (name: string) => document.querySelector(`[role="dialog"][aria-label="Edit ${name}"]`) !== null;
const names = () => [...document.querySelectorAll('.db-prop-name')].map((b) => b.textContent);

describe('row properties', () => {
  it('lists every property but the title, with Empty for editable empty values and a check box for checkboxes', () => {
    const { draw, rowId, done, store } = setUp();
    draw();
    expect(byLabel('Properties').tagName).toBe('SECTION');
    expect(names()).toEqual(['Status', 'Done', 'Notes', 'Created']);
    expect([...document.querySelectorAll('.db-prop-empty')].map((e) => e.closest('.db-prop-line')!.textContent)).toEqual(['NotesEmpty']);
    click(byLabel('Done: Write'));
    expect(store.row(rowId)!.values[done.id]).toBe(true);
  });

  it('opens the cell editor on a click or Enter on the value, and not on a link inside it', () => {
    const { draw, store, rowId, notes } = setUp();
    draw();
    click(valueOf('Notes'));
    expect(editorOpen('Notes')).toBe(true);
    press('Escape');
    expect(editorOpen('Notes')).toBe(false);
    const value = valueOf('Notes');
    act(() => value.focus());
    press('Enter', value);
    expect(editorOpen('Notes')).toBe(true);
    press('Escape');
    act(() => store.setValue(rowId, notes.id, 'example.com'));
    expect(valueOf('Notes').textContent).toBe('example.com');
    const url = store.addProperty(store.row(rowId)!.databaseId, { type: 'url', name: 'Site' });
    act(() => store.setValue(rowId, url.id, 'example.com'));
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    click(valueOf('Site').querySelector('a')!);
    expect([editorOpen('Site'), open.mock.calls[0]?.[0]]).toEqual([false, 'https://example.com/']);
    open.mockRestore();
  });

  it('is read-only without editors, name menus or "Add a property"', () => {
    const { draw } = setUp();
    draw(undefined, true);
    expect([...document.querySelectorAll<HTMLButtonElement>('.db-prop-name')].every((b) => b.disabled)).toBe(true);
    click(valueOf('Notes'));
    expect([valueOf('Notes').getAttribute('role'), editorOpen('Notes')]).toEqual([null, false]);
    expect(byLabel<HTMLInputElement>('Done: Write').disabled).toBe(true);
    expect(() => byText('Add a property')).toThrow();
  });

  it('adds a property of the picked type', () => {
    const { draw, store, db } = setUp();
    draw();
    click(byText('Add a property'));
    click(byText('Number', document, 'button'));
    expect(store.database(db.id)!.properties.at(-1)!.type).toBe('number');
    expect(names().at(-1)).toBe('Number');
  });

  it('tells a template apart with a link to its database', () => {
    const { store, db, draw } = setUp();
    const template = store.createTemplate(db.id, 'Weekly');
    draw(template);
    const banner = document.querySelector('.db-template-banner')!;
    expect(banner.textContent).toBe("You're editing a template in Tasks. New pages made from it get these properties and this content.");
    click(banner.querySelector('a')!);
    expect(harness.opens).toEqual([db.hostPageId]);
  });

  it('draws nothing for a page that is not a row', () => {
    const { workspace } = setUp();
    const plain = workspace.createPage({ title: 'Plain' });
    harness.render(<RowProperties page={plain} readOnly={false} />);
    expect(harness.host.innerHTML).toBe('');
  });
});
