// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { databaseHarness } from '../../../tests/helpers/databaseHarness';
import type { LayoutProps } from '../../frame';
import { queryView } from '../../query';
import { TableView } from './TableView';

let harness: ReturnType<typeof databaseHarness> | null = null;
afterEach(() => {
  harness?.unmount();
  harness = null;
});

// A table of `count` rows with a number column, drawn as the frame would draw it.
function drawTable(count: number) {
  harness = databaseHarness();
  const { store, services, host } = harness;
  const db = store.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
  const viewId = db.views[0]!.id;
  store.deleteProperty(db.id, db.properties[1]!.id);
  const points = store.addProperty(db.id, { type: 'number', name: 'Points', viewId });
  for (let i = 0; i < count; i++) store.addRow(db.id, { title: `Task ${i}`, values: { [points.id]: i + 1 } });
  const openRow = vi.fn();
  const render = () => {
    const database = store.database(db.id)!;
    const view = store.view(db.id, viewId)!;
    const props: LayoutProps = {
      store,
      database,
      view,
      result: queryView(database, view, store.rows(db.id), store.computer()),
      computer: store.computer(),
      editable: true,
      manualOrder: view.sorts.length === 0,
      titleToEdit: null,
      onTitleEditStarted: () => {},
      openRow,
      newRow: () => store.addRow(db.id, {}),
      onFilter: () => {},
    };
    harness!.render(<TableView {...props} />);
  };
  store.subscribe(() => act(render));
  render();
  const rowIds = store.rows(db.id).map((r) => r.id);
  const cell = (row: number, col: number) =>
    host.querySelectorAll<HTMLElement>('.db-table-row')[row]!.querySelector<HTMLElement>(`[data-cell="${col}"]`)!;
  const key = (element: Element, init: KeyboardEventInit) =>
    act(() => void element.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init })));
  const button = (text: string) => [...host.querySelectorAll('button')].find((b) => b.textContent === text);
  return { store, db, points, toasts: services.toasts, openRow, rowIds, host, cell, key, button };
}

describe('the table view', () => {
  it('draws 50 of 120 rows with “Load more (70 more)”, then all of them, and only what is on screen', () => {
    const { host, button } = drawTable(120);
    const grid = host.querySelector('[role="grid"]')!;
    expect(grid.getAttribute('aria-rowcount')).toBe(String(50 + 2));
    act(() => button('Load more (70 more)')!.click());
    expect(grid.getAttribute('aria-rowcount')).toBe(String(120 + 2));
    expect(button('Load more (70 more)')).toBeUndefined();
    const drawn = host.querySelectorAll('.db-table-row').length;
    expect(drawn).toBeGreaterThan(10);
    expect(drawn).toBeLessThan(120);
  });

  it('keeps one cell in the tab order and moves it with the arrows and Tab', () => {
    const { host, cell, key } = drawTable(3);
    expect([...host.querySelectorAll('[data-cell][tabindex="0"]')]).toEqual([cell(0, 0)]);
    key(cell(0, 0), { key: 'ArrowDown' });
    expect(document.activeElement).toBe(cell(1, 0));
    key(cell(1, 0), { key: 'Tab' });
    expect(document.activeElement).toBe(cell(1, 1));
    expect([...host.querySelectorAll('[data-cell][tabindex="0"]')]).toEqual([cell(1, 1)]);
    key(cell(1, 1), { key: 'Tab' });
    expect(document.activeElement).toBe(cell(2, 0));
  });

  it('opens the row page on Mod+Enter in a title cell', () => {
    const { cell, key, openRow, rowIds } = drawTable(2);
    key(cell(1, 0), { key: 'Enter', ctrlKey: true, metaKey: true });
    expect(openRow).toHaveBeenCalledWith(rowIds[1]);
  });

  it('clears a number on Backspace and brings it back with Mod+Z; leaves the title alone', () => {
    const { store, points, toasts, rowIds, cell, key } = drawTable(2);
    key(cell(0, 0), { key: 'Backspace' });
    expect(store.row(rowIds[0]!)!.title).toBe('Task 0');
    key(cell(0, 1), { key: 'Delete' });
    expect(store.row(rowIds[0]!)!.values[points.id]).toBeUndefined();
    expect(toasts.get().map((t) => [t.message, t.action?.label])).toEqual([['Points cleared', 'Undo']]);
    key(cell(0, 1), { key: 'z', ctrlKey: true, metaKey: true });
    expect(store.row(rowIds[0]!)!.values[points.id]).toBe(1);
    expect(toasts.get()).toEqual([]);
  });

  it('selects a line with Shift+Space and opens its actions with Shift+F10, its handle staying out of the tab order', () => {
    const { host, cell, key } = drawTable(2);
    expect([...host.querySelectorAll('.db-table-handle input, .db-table-handle button')].every((el) => el.getAttribute('tabindex') === '-1')).toBe(true);
    key(cell(1, 1), { key: ' ', shiftKey: true });
    expect(host.querySelector('.db-selection-count')!.textContent).toBe('1 selected');
    key(cell(1, 1), { key: 'F10', shiftKey: true });
    expect(host.querySelector('[role="menu"][aria-label="Page actions"]')).not.toBeNull();
  });

  it('deletes the ticked rows from the selection bar and restores them with Undo', () => {
    const { store, db, toasts, host, button } = drawTable(3);
    const boxes = host.querySelectorAll<HTMLInputElement>('input[aria-label^="Select "]');
    act(() => boxes[0]!.click());
    act(() => boxes[2]!.click());
    expect(host.querySelector('.db-selection-count')!.textContent).toBe('2 selected');
    act(() => button('Delete')!.click());
    expect(store.rows(db.id).map((r) => r.title)).toEqual(['Task 1']);
    expect(host.querySelector('.db-selection-bar')).toBeNull();
    const toast = toasts.get()[0]!;
    expect(toast.message).toBe('2 pages deleted');
    act(() => toasts.runAction(toast.id));
    expect(store.rows(db.id)).toHaveLength(3);
  });
});
