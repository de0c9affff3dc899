// @vitest-environment jsdom
import { afterEach, expect, it } from 'vitest';
import { viewToolsFixture } from '../testing';
import { SortEditor } from './SortEditor';
import { renderTool } from './testing';

let cleanup: (() => void) | undefined;
afterEach(() => cleanup?.());

it('adds, reorders, redirects, removes and clears sorts, offering each property once', () => {
  const f = viewToolsFixture();
  const ui = renderTool(f.store, f.dbId, f.view().id, (database, view) => <SortEditor database={database} view={view} />);
  cleanup = ui.unmount;
  const sorts = () => f.view().sorts;
  expect(ui.text()).toContain('Rows are in manual order. Drag them to rearrange.');
  expect(ui.text()).not.toContain('Delete all sorts');
  const add = () => ui.labelled<HTMLSelectElement>('Add a sort');
  expect([...add().options].map((o) => o.textContent)).not.toContain('button');
  ui.choose(add(), f.prop('number').id);
  ui.choose(add(), f.prop('date').id);
  expect(sorts()).toEqual([{ propertyId: f.prop('number').id, direction: 'asc' }, { propertyId: f.prop('date').id, direction: 'asc' }]);
  expect([...add().options].map((o) => o.value)).not.toContain(f.prop('number').id);
  expect([...ui.labelled<HTMLSelectElement>('Sort by', 1).options].map((o) => o.value)).not.toContain(f.prop('number').id);
  expect(ui.button('Move up', 0).disabled).toBe(true);
  expect(ui.button('Move down', 1).disabled).toBe(true);
  ui.click(ui.button('Move down', 0));
  expect(sorts().map((s) => s.propertyId)).toEqual([f.prop('date').id, f.prop('number').id]);
  ui.choose(ui.labelled('Direction', 1), 'desc');
  ui.choose(ui.labelled('Sort by', 0), f.prop('text').id);
  expect(sorts()).toEqual([{ propertyId: f.prop('text').id, direction: 'asc' }, { propertyId: f.prop('number').id, direction: 'desc' }]);
  ui.click(ui.button('Remove sort', 0));
  expect(sorts()).toHaveLength(1);
  ui.click(ui.button('Delete all sorts'));
  expect(sorts()).toEqual([]);
});
