// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { ViewLayout } from '../../schema';
import { viewToolsFixture } from '../testing';
import { ViewSettings, type ViewSettingsTab } from './ViewSettings';
import { renderTool } from './testing';

let cleanup: (() => void) | undefined;
afterEach(() => cleanup?.());

function open(tab?: ViewSettingsTab, layout: ViewLayout = 'table') {
  const f = viewToolsFixture();
  if (layout !== 'table') f.store.changeViewType(f.dbId, f.view().id, layout);
  const ui = renderTool(f.store, f.dbId, f.view().id, (database, view) => <ViewSettings database={database} view={view} tab={tab} />);
  cleanup = ui.unmount;
  const tabs = () => [...ui.container.querySelectorAll('[role="tab"]')].map((t) => `${t.textContent}${t.getAttribute('aria-selected') === 'true' ? '*' : ''}`);
  return { f, ui, tabs };
}

const layouts = (ui: ReturnType<typeof open>['ui']) =>
  [...ui.container.querySelectorAll('[role="radio"]')].map((b) => `${b.textContent}${b.getAttribute('aria-checked') === 'true' ? '*' : ''}`);

describe('view settings', () => {
  it.each([
    [undefined, 'table', ['Layout*', 'Properties', 'Group', 'Templates', 'Automations']],
    ['group', 'table', ['Layout', 'Properties', 'Group*', 'Templates', 'Automations']],
    ['group', 'calendar', ['Layout*', 'Properties', 'Templates', 'Automations']],
    ['templates', 'board', ['Layout', 'Properties', 'Group', 'Templates*', 'Automations']],
  ] as const)('opening on %s for a %s shows %j', (tab, layout, expected) => {
    expect(open(tab, layout).tabs()).toEqual(expected);
  });

  it('offers the layouts, the table settings and page icons', () => {
    const { f, ui } = open();
    expect(layouts(ui)).toEqual(['Table*', 'Board', 'List', 'Gallery', 'Calendar', 'Timeline', 'Chart']);
    ui.click(ui.labelled('Wrap all text'));
    ui.click(ui.labelled('Freeze the first column'));
    ui.click(ui.labelled('Show page icons'));
    expect(f.view()).toMatchObject({ wrap: true, freezeFirst: true, showIcons: false });
  });

  it('groups a board in the one grouping form, sets its cards, and turns it back into a table', () => {
    const { f, ui } = open(undefined, 'board');
    expect(f.view().groupBy).toEqual({ propertyId: f.prop('status').id, hidden: [], order: [], granularity: 'month', bucket: 10 });
    expect(layouts(ui).slice(0, 2)).toEqual(['Table', 'Board*']);
    expect(ui.container.querySelector('[aria-label="Wrap all text"]')).toBeNull();
    ui.choose(ui.labelled('Group by'), f.prop('date').id);
    expect(f.view().groupBy).toEqual({ propertyId: f.prop('date').id, hidden: [], order: [], granularity: 'month', bucket: 10 });
    // A grouping the Group tab allows but this list leaves out is still shown as chosen.
    ui.act(() => f.store.updateView(f.dbId, f.view().id, { groupBy: { propertyId: f.prop('number').id } }));
    expect(ui.labelled<HTMLSelectElement>('Group by').value).toBe(f.prop('number').id);
    ui.choose(ui.labelled('Card preview'), 'files');
    expect(f.view()).toMatchObject({ cardPreview: 'files', cardFilesProperty: f.prop('files').id });
    ui.click(ui.button('Table'));
    expect(f.view().type).toBe('table');
    expect(layouts(ui)[0]).toBe('Table*');
  });

  it('shows a chart’s own settings', () => {
    const { ui } = open(undefined, 'chart');
    expect(ui.labelled<HTMLSelectElement>('Chart type').value).toBe('bar');
  });

  it('dates a timeline by a date property, adding one when there is none', () => {
    const { f, ui } = open(undefined, 'timeline');
    expect(ui.labelled<HTMLSelectElement>('Show timeline by').value).toBe(f.view().dateProperty);
    ui.choose(ui.labelled('Zoom'), 'month');
    ui.click(ui.labelled('Show table'));
    expect(f.view()).toMatchObject({ timelineScale: 'month', showTable: true });
    ui.act(() => void f.store.deleteProperty(f.dbId, f.prop('date').id));
    ui.click(ui.button('Add a date property'));
    expect(f.view().dateProperty).toBe(f.prop('Date').id);
    expect(ui.labelled<HTMLSelectElement>('Show timeline by').value).toBe(f.prop('Date').id);
  });

  it('shows, hides and orders properties with the title locked first', () => {
    const { f, ui } = open('properties');
    const shown = () => f.view().visible.map((id) => f.database().properties.find((p) => p.id === id)!.name);
    expect(ui.text()).toContain('Shown in table');
    ui.click(ui.button('Hide all'));
    expect(shown()).toEqual([]);
    expect(ui.text()).not.toContain('Hide all');
    ui.click(ui.button('Show number'));
    ui.click(ui.button('Show date'));
    expect(shown()).toEqual(['number', 'date']);
    expect(ui.button('Move number up').disabled).toBe(true);
    ui.click(ui.button('Move number down'));
    expect(shown()).toEqual(['date', 'number']);
    ui.click(ui.button('Hide date'));
    expect(shown()).toEqual(['number']);
    ui.click(ui.button('Show all'));
    expect(shown()).toHaveLength(11);
    expect(ui.text()).not.toContain('Hidden');
    expect(ui.find('.db-property-list li').textContent).toBe('Name');
  });

  it('groups and sub-groups with one record form and the settings of the property', () => {
    const { f, ui } = open('group');
    const group = () => ui.labelled<HTMLSelectElement>('Group by');
    expect(group().options[0]!.textContent).toBe('None');
    expect([...group().options].map((o) => o.textContent)).not.toEqual(expect.arrayContaining(['files', 'button']));
    expect(ui.container.querySelector('[aria-label="Sub-group by"]')).toBeNull();
    ui.choose(group(), f.prop('number').id);
    expect(f.view().groupBy).toEqual({ propertyId: f.prop('number').id, hidden: [], order: [], granularity: 'month', bucket: 10 });
    ui.type(ui.labelled('Bucket size'), '-4');
    expect(f.view().groupBy!.bucket).toBe(0);
    ui.choose(ui.labelled('Sort groups'), 'desc');
    ui.click(ui.labelled('Hide empty groups'));
    expect(f.view().groupBy).toMatchObject({ sort: 'desc', hideEmptyGroups: true });
    const sub = ui.labelled<HTMLSelectElement>('Sub-group by');
    expect([...sub.options].map((o) => o.value)).not.toContain(f.prop('number').id);
    ui.choose(sub, f.prop('date').id);
    expect(f.view().subGroupBy).toEqual({ propertyId: f.prop('date').id, hidden: [], order: [], granularity: 'month', bucket: 10 });
    ui.choose(ui.labelled('Date by'), 'week');
    expect(f.view().subGroupBy!.granularity).toBe('week');
    ui.act(() => f.store.updateView(f.dbId, f.view().id, { groupBy: { ...f.view().groupBy!, hidden: ['n0', 'n10'] } }));
    expect(ui.text()).toContain('2 hidden groups');
    ui.click(ui.button('Show all'));
    expect(f.view().groupBy!.hidden).toEqual([]);
    ui.choose(ui.labelled('Group by'), '');
    expect(f.view()).toMatchObject({ groupBy: null, subGroupBy: null });
  });

  it('offers no None for a board’s grouping', () => {
    const { ui } = open('group', 'board');
    expect([...ui.labelled<HTMLSelectElement>('Group by').options].map((o) => o.textContent)).not.toContain('None');
  });
});
