// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DatabaseServices } from '../../frame';
import type { PropertyType } from '../../values';
import { click, databaseServices, field, fill, hasNamed, leave, named, press, renderScreen } from '../../../tests/helpers';
import { PropertyMenu } from './PropertyMenu';
import { TypePicker } from './TypePicker';

let cleanup: (() => void) | null = null;
afterEach(() => {
  cleanup?.();
  cleanup = null;
  document.body.innerHTML = '';
});

/** A table database with Tags, a text property "Notes" and a number "Points", all shown in its view. */
function setup() {
  const made = databaseServices();
  const { dbs } = made.services;
  const created = dbs.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
  const notes = dbs.addProperty(created.id, { type: 'text', name: 'Notes' });
  const points = dbs.addProperty(created.id, { type: 'number', name: 'Points' });
  const view = dbs.views(created.id)[0]!;
  return { ...made, dbs, dbId: created.id, notes, points, viewId: view.id };
}

function openMenu(
  services: DatabaseServices,
  dbId: string,
  propId: string,
  options: { viewId?: string; onFilter?: (id: string) => void } = {},
) {
  const anchor = document.createElement('button');
  document.body.append(anchor);
  const onClose = vi.fn();
  const database = services.dbs.database(dbId)!;
  const property = database.properties.find((p) => p.id === propId)!;
  const view = options.viewId ? services.dbs.view(dbId, options.viewId) : undefined;
  const screen = renderScreen(
    services,
    <PropertyMenu database={database} property={property} view={view} anchor={anchor} onClose={onClose} onFilter={options.onFilter} />,
  );
  cleanup = screen.unmount;
  return { onClose, menu: () => document.querySelector('.property-menu') };
}

/** Sends drag events that share one data transfer, as one drag from line to line would. */
function dragger() {
  const data = new Map<string, string>();
  const transfer = {
    setData: (type: string, value: string) => data.set(type, value),
    getData: (type: string) => data.get(type) ?? '',
    get types() {
      return [...data.keys()];
    },
  };
  const drag = (element: HTMLElement, type: string) => {
    const event = new Event(type, { bubbles: true, cancelable: true });
    Object.defineProperty(event, 'dataTransfer', { value: transfer });
    act(() => void element.dispatchEvent(event));
  };
  return Object.assign(drag, { data });
}

const propertyOf = (dbs: DatabaseServices['dbs'], dbId: string, id: string) => dbs.database(dbId)!.properties.find((p) => p.id === id);

describe('the name field', () => {
  it('stores a trimmed new name on Enter and closes, made unique against the others', () => {
    const { services, dbs, dbId, notes } = setup();
    const { onClose, menu } = openMenu(services, dbId, notes.id);
    expect(menu()?.getAttribute('aria-label')).toBe('Notes property');
    fill(field('Property name'), '  points ');
    press(field('Property name'), 'Enter');
    expect(propertyOf(dbs, dbId, notes.id)?.name).toBe('points 1');
    expect(onClose).toHaveBeenCalled();
  });

  it('keeps the old name for a blank one, and stores a pending name before an action that ends the menu', () => {
    const { services, dbs, dbId, notes, viewId } = setup();
    openMenu(services, dbId, notes.id, { viewId });
    fill(field('Property name'), '   ');
    leave(field('Property name'));
    expect(propertyOf(dbs, dbId, notes.id)?.name).toBe('Notes');
    expect(field('Property name').value).toBe('Notes');
    fill(field('Property name'), 'Summary');
    click(named('Sort descending'));
    expect(propertyOf(dbs, dbId, notes.id)?.name).toBe('Summary');
    expect(dbs.view(dbId, viewId)?.sorts).toEqual([{ propertyId: notes.id, direction: 'desc' }]);
  });

  it('stores what was typed when a press elsewhere closes the menu', () => {
    const { services, dbs, dbId, notes } = setup();
    const { onClose } = openMenu(services, dbId, notes.id);
    fill(field('Property name'), 'Details');
    click(document.body);
    expect(onClose).toHaveBeenCalled();
    expect(propertyOf(dbs, dbId, notes.id)?.name).toBe('Details');
  });
});

describe('the type', () => {
  it('offers every type but the title in order, with the hints as tooltips', () => {
    const { services } = setup();
    const anchor = document.createElement('button');
    const onPick = vi.fn<(type: PropertyType) => void>();
    cleanup = renderScreen(services, <TypePicker current="status" anchor={anchor} onPick={onPick} onClose={() => {}} />).unmount;
    const items = [...document.querySelectorAll<HTMLElement>('[role="menuitemradio"]')];
    expect(items.map((i) => i.textContent)).toEqual([
      'Text', 'Number', 'Select', 'Multi-select', 'Status', 'Date', 'Person', 'Files & media', 'Checkbox', 'URL', 'Email',
      'Phone', 'Formula', 'Relation', 'Rollup', 'Button', 'ID', 'Created time', 'Created by', 'Last edited time', 'Last edited by',
    ]);
    expect(items.filter((i) => i.title).map((i) => [i.textContent, i.title])).toEqual([
      ['Status', 'Track progress in To-do, In progress and Complete groups.'],
      ['Formula', 'Compute a value from other properties.'],
      ['Relation', 'Link to pages in another database.'],
      ['Rollup', 'Summarise a property of related pages.'],
      ['Button', 'Run actions on the row with one click.'],
      ['ID', 'An automatic, increasing number for every row.'],
    ]);
    expect(document.activeElement).toBe(named('Status', '[role="menuitemradio"]'));
    click(named('Date', '[role="menuitemradio"]'));
    expect(onPick).toHaveBeenCalledWith('date');
  });

  it('changes the type and shows the new type’s settings; Escape closes the picker before the menu', () => {
    const { services, dbs, dbId, notes } = setup();
    const { onClose } = openMenu(services, dbId, notes.id);
    const typeButton = () => document.querySelector<HTMLElement>('.prop-type')!;
    expect(typeButton().textContent).toBe('TypeText');
    click(typeButton());
    press(document.activeElement as HTMLElement, 'Escape');
    expect(document.querySelector('.type-picker')).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(typeButton());
    click(typeButton());
    click(named('Number', '[role="menuitemradio"]'));
    expect(propertyOf(dbs, dbId, notes.id)?.type).toBe('number');
    expect(document.querySelector('.type-picker')).toBeNull();
    expect(hasNamed('Number format', 'span')).toBe(true);
    press(field('Property name'), 'Escape');
    expect(onClose).toHaveBeenCalled();
  });

  it('opens the formula editor in place of the menu when the type becomes formula', () => {
    const { services, dbs, dbId, notes } = setup();
    const { onClose } = openMenu(services, dbId, notes.id);
    click(document.querySelector<HTMLElement>('.prop-type')!);
    click(named('Formula', '[role="menuitemradio"]'));
    expect(propertyOf(dbs, dbId, notes.id)?.type).toBe('formula');
    expect(document.querySelector('.property-menu')).toBeNull();
    expect(document.querySelector('[aria-label="Edit formula for Notes"]')).not.toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    press(document.activeElement as HTMLElement, 'Escape');
    expect(onClose).toHaveBeenCalled();
  });

  it('has no type, duplicate or delete for the title', () => {
    const { services, dbId } = setup();
    openMenu(services, dbId, 'title');
    expect(document.querySelector('.prop-type')).toBeNull();
    expect(hasNamed('Duplicate property')).toBe(false);
    expect(hasNamed('Delete property')).toBe(false);
  });
});

describe('settings panels', () => {
  it('stores number settings, with automatic decimals as null and only positive divisors', () => {
    const { services, dbs, dbId, points } = setup();
    openMenu(services, dbId, points.id);
    fill(field<HTMLSelectElement>('Number format'), 'euro');
    fill(field<HTMLSelectElement>('Decimal places'), '2');
    expect(hasNamed('Divide by', 'span')).toBe(false);
    fill(field<HTMLSelectElement>('Show as'), 'ring');
    fill(field('Divide by'), '0');
    fill(field('Divide by'), '8');
    expect(propertyOf(dbs, dbId, points.id)?.number).toEqual({ format: 'euro', decimals: 2, showAs: 'ring', divideBy: 8 });
    fill(field<HTMLSelectElement>('Decimal places'), 'default');
    expect(propertyOf(dbs, dbId, points.id)?.number?.decimals).toBeNull();
  });

  it('adds, moves up and drags the options of a select', () => {
    const { services, dbs, dbId } = setup();
    const tags = dbs.database(dbId)!.properties.find((p) => p.name === 'Tags')!;
    openMenu(services, dbId, tags.id);
    for (const name of ['Red', 'Green', 'Blue', ' ']) {
      fill(field('Add an option'), name);
      press(field('Add an option'), 'Enter');
    }
    const names = () => propertyOf(dbs, dbId, tags.id)!.options!.map((o) => o.name);
    expect(names()).toEqual(['Red', 'Green', 'Blue']);
    expect(named<HTMLButtonElement>('Move Red up').disabled).toBe(true);
    click(named('Move Blue up'));
    expect(names()).toEqual(['Red', 'Blue', 'Green']);

    const lines = () => [...document.querySelectorAll<HTMLElement>('.prop-option')];
    const drag = dragger();
    drag(lines()[2]!, 'dragstart');
    expect(drag.data.get('text/x-option')).toBe(propertyOf(dbs, dbId, tags.id)!.options![2]!.id);
    drag(lines()[0]!, 'dragover');
    drag(lines()[0]!, 'drop');
    expect(names()).toEqual(['Green', 'Red', 'Blue']);
  });

  it('lists status options by group and adds to a group, Escape closing only the new-option field', () => {
    const { services, dbs, dbId } = setup();
    const status = dbs.addProperty(dbId, { type: 'status' });
    const { onClose } = openMenu(services, dbId, status.id);
    expect([...document.querySelectorAll('.prop-status-group')].map((g) => g.getAttribute('aria-label'))).toEqual([
      'To-do', 'In progress', 'Complete',
    ]);
    click(named('Add an option to In progress'));
    fill(field('Option name'), 'Review');
    press(field('Option name'), 'Enter');
    press(field('Option name'), 'Escape');
    expect(onClose).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(named('Add an option to In progress'));
    const stored = propertyOf(dbs, dbId, status.id)!;
    const review = stored.options!.find((o) => o.name === 'Review')!;
    expect(stored.statusGroups!.find((g) => g.id === 'in_progress')!.optionIds).toContain(review.id);

    // Dragged onto another group's line or heading, an option joins that group.
    const groups = () => propertyOf(dbs, dbId, status.id)!.statusGroups!.map((g) => g.optionIds.map((id) => stored.options!.find((o) => o.id === id)?.name));
    const drag = dragger();
    const line = (name: string) => [...document.querySelectorAll<HTMLElement>('.prop-option')].find((l) => l.textContent?.includes(name))!;
    drag(line('Not started'), 'dragstart');
    drag(line('Done'), 'drop');
    expect(groups()).toEqual([[], ['In progress', 'Review'], ['Done', 'Not started']]);
    drag(line('Review'), 'dragstart');
    drag(named('To-do', '.prop-heading'), 'drop');
    expect(groups()).toEqual([['Review'], ['In progress'], ['Done', 'Not started']]);
  });

  it('points a relation at a database and shows it on the other side', () => {
    const { services, dbs, dbId } = setup();
    const projects = dbs.create({ parentId: null, inline: false, name: 'Projects', blankRows: 0 });
    const relation = dbs.addProperty(dbId, { type: 'relation' });
    openMenu(services, dbId, relation.id);
    expect(field<HTMLSelectElement>('Limit').disabled).toBe(true);
    const choices = [...field<HTMLSelectElement>('Related to').options].map((o) => o.textContent);
    expect(choices).toEqual(['Choose a database…', 'This database (Tasks)', 'Projects']);
    fill(field<HTMLSelectElement>('Related to'), projects.id);
    fill(field<HTMLSelectElement>('Limit'), 'one');
    click(field('Show on Projects'));
    const stored = propertyOf(dbs, dbId, relation.id)!.relation!;
    expect(stored).toMatchObject({ databaseId: projects.id, limit: 'one' });
    const mirror = dbs.database(projects.id)!.properties.find((p) => p.id === stored.relatedPropertyId);
    expect(mirror?.name).toBe('Related Tasks');
    expect(document.querySelector('.prop-hint')?.textContent).toBe('Shown as “Related Tasks” there.');
    click(field('Show on Projects'));
    expect(dbs.database(projects.id)!.properties.some((p) => p.id === mirror?.id)).toBe(false);
  });

  it('asks for a relation before a rollup, then stores each choice of a rollup at once', () => {
    const { services, dbs, dbId } = setup();
    const rollup = dbs.addProperty(dbId, { type: 'rollup' });
    openMenu(services, dbId, rollup.id);
    expect(document.querySelector('.prop-hint')?.textContent).toBe('Add a relation property first; a rollup summarises the pages it links to.');
    cleanup?.();
    const relation = dbs.addProperty(dbId, { type: 'relation', config: { relation: { databaseId: dbId, relatedPropertyId: null, limit: 'none' } } });
    openMenu(services, dbId, rollup.id);
    fill(field<HTMLSelectElement>('Relation'), relation.id);
    expect(propertyOf(dbs, dbId, rollup.id)?.rollup).toEqual({ relationPropertyId: relation.id, targetPropertyId: 'title', fn: 'show_original' });
    fill(field<HTMLSelectElement>('Calculate'), 'sum');
    expect(propertyOf(dbs, dbId, rollup.id)?.rollup?.fn).toBe('sum');
  });

  it('stores a button’s label when left, and the actions its editor adds, “Open a link” among them', () => {
    const { services, dbs, dbId } = setup();
    const button = dbs.addProperty(dbId, { type: 'button' });
    openMenu(services, dbId, button.id);
    fill(field('Label'), 'Finish');
    leave(field('Label'));
    const addAction = document.querySelector<HTMLSelectElement>('.action-add select')!;
    expect([...addAction.options].map((o) => o.textContent)).toContain('Open a link');
    fill(addAction, 'open_url');
    expect(propertyOf(dbs, dbId, button.id)!.button).toEqual({ label: 'Finish', actions: [{ type: 'open_url', url: '' }] });
  });

  it('cleans a unique id prefix as it is typed and stores it when left', () => {
    const { services, dbs, dbId } = setup();
    const id = dbs.addProperty(dbId, { type: 'unique_id' });
    openMenu(services, dbId, id.id);
    fill(field('ID prefix'), 'ta sk');
    expect(field('ID prefix').value).toBe('TASK');
    leave(field('ID prefix'));
    expect(propertyOf(dbs, dbId, id.id)?.uniqueId).toEqual({ prefix: 'TASK' });
    expect(document.querySelector('.prop-hint')?.textContent).toBe('Every row gets the next number automatically: TASK-1, TASK-2…');
  });
});

describe('view actions', () => {
  it.each([
    ['Freeze column', 'title', (v: { freezeFirst: boolean }) => v.freezeFirst],
    ['Wrap text', 'notes', (v: { wrap: boolean }) => v.wrap],
  ] as const)('“%s” toggles the view setting and closes', (label, which, read) => {
    const { services, dbs, dbId, notes, viewId } = setup();
    const { onClose } = openMenu(services, dbId, which === 'title' ? 'title' : notes.id, { viewId });
    click(named(label));
    expect(read(dbs.view(dbId, viewId)! as never)).toBe(true);
    expect(onClose).toHaveBeenCalled();
  });

  it.each([
    ['Insert left', 'notes', (tags: string, notes: string, points: string, n: string) => [tags, n, notes, points]],
    ['Insert right', 'notes', (tags: string, notes: string, points: string, n: string) => [tags, notes, n, points]],
    ['Insert right', 'title', (tags: string, notes: string, points: string, n: string) => [n, tags, notes, points]],
  ] as const)('“%s” of %s places a new text column beside it', (label, which, expected) => {
    const { services, dbs, dbId, notes, points, viewId } = setup();
    const tags = dbs.database(dbId)!.properties.find((p) => p.name === 'Tags')!;
    openMenu(services, dbId, which === 'title' ? 'title' : notes.id, { viewId });
    click(named(label));
    const added = dbs.database(dbId)!.properties.find((p) => p.name === 'Text')!;
    expect(added.type).toBe('text');
    expect(dbs.view(dbId, viewId)?.visible).toEqual(expected(tags.id, notes.id, points.id, added.id));
  });

  it('hides a column, and offers the table actions only in tables', () => {
    const { services, dbs, dbId, notes, viewId } = setup();
    const first = openMenu(services, dbId, notes.id, { viewId });
    click(named('Hide in view'));
    expect(dbs.view(dbId, viewId)?.visible).not.toContain(notes.id);
    expect(first.onClose).toHaveBeenCalled();
    cleanup?.();
    const board = dbs.addView(dbId, 'main', 'board');
    openMenu(services, dbId, notes.id, { viewId: board.id, onFilter: () => {} });
    expect(['Sort ascending', 'Sort descending', 'Filter'].every((n) => hasNamed(n))).toBe(true);
    expect(['Wrap text', 'Insert left', 'Insert right', 'Hide in view'].some((n) => hasNamed(n))).toBe(false);
  });

  it('asks the host to filter, except for a button', () => {
    const { services, dbs, dbId, notes, viewId } = setup();
    const onFilter = vi.fn();
    const { onClose } = openMenu(services, dbId, notes.id, { viewId, onFilter });
    click(named('Filter'));
    expect(onFilter).toHaveBeenCalledWith(notes.id);
    expect(onClose).toHaveBeenCalled();
    cleanup?.();
    const button = dbs.addProperty(dbId, { type: 'button' });
    openMenu(services, dbId, button.id, { viewId, onFilter });
    expect(hasNamed('Filter')).toBe(false);
  });
});

describe('duplicate and delete', () => {
  it('deletes with a six-second Undo toast that restores the column position and filters', () => {
    const { services, dbs, dbId, notes, viewId } = setup();
    const rule = { kind: 'rule' as const, id: 'r1', propertyId: notes.id, operator: 'contains', value: 'x' };
    dbs.updateView(dbId, viewId, { filter: { kind: 'group', id: 'root', op: 'and', items: [rule] } });
    const before = dbs.view(dbId, viewId)!;
    const show = vi.spyOn(services.toasts, 'show');
    const { onClose } = openMenu(services, dbId, notes.id, { viewId });
    click(named('Delete property'));
    expect(onClose).toHaveBeenCalled();
    expect(propertyOf(dbs, dbId, notes.id)).toBeUndefined();
    expect(dbs.view(dbId, viewId)?.visible).not.toContain(notes.id);
    expect(dbs.view(dbId, viewId)?.filter?.items).toEqual([]);
    expect(show).toHaveBeenCalledWith('Deleted “Notes”', 6000, expect.objectContaining({ label: 'Undo' }));
    const [toast] = services.toasts.get();
    act(() => services.toasts.runAction(toast!.id));
    expect(propertyOf(dbs, dbId, notes.id)?.name).toBe('Notes');
    expect(dbs.view(dbId, viewId)?.visible).toEqual(before.visible);
    expect(dbs.view(dbId, viewId)?.filter).toEqual(before.filter);
  });

  it('duplicates after the property and closes', () => {
    const { services, dbs, dbId, notes } = setup();
    const { onClose } = openMenu(services, dbId, notes.id);
    click(named('Duplicate property'));
    const names = dbs.database(dbId)!.properties.map((p) => p.name);
    expect(names.slice(names.indexOf('Notes'), names.indexOf('Notes') + 2)).toEqual(['Notes', 'Notes (copy)']);
    expect(onClose).toHaveBeenCalled();
  });
});
