import { describe, expect, it, vi } from 'vitest';
import type { FilterGroup } from '../schema';
import type { PropertyType } from '../values';
import { openStore } from './testing';

const rule = (propertyId: string, operator: string, value?: unknown) => ({ kind: 'rule' as const, id: `r-${propertyId}`, propertyId, operator, value });
const root = (op: 'and' | 'or', ...items: FilterGroup['items']): FilterGroup => ({ kind: 'group', id: 'root', op, items });

describe('creating databases', () => {
  it('gives a table a title, Tags shown in its one view, and three empty rows', () => {
    const { store, workspace } = openStore();
    const db = store.create({ parentId: null, inline: false, name: 'Tasks' });
    expect(db.properties.map((p) => [p.name, p.type])).toEqual([['Name', 'title'], ['Tags', 'multi_select']]);
    expect(db.views.map((v) => [v.name, v.type, v.set, v.visible])).toEqual([['Table', 'table', 'main', [db.properties[1]!.id]]]);
    expect(store.rows(db.id)).toHaveLength(3);
    expect(workspace.getPage(db.hostPageId)).toMatchObject({ title: 'Tasks', databaseId: db.id });
    expect(db.name).toBe('Tasks');
  });

  it('gives a board a status grouped in its view and rows that start as Not started', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, view: 'board' });
    const status = db.properties.find((p) => p.type === 'status')!;
    expect(status.options!.map((o) => o.name)).toEqual(['Not started', 'In progress', 'Done']);
    expect(status.statusGroups!.map((g) => [g.id, g.name, g.optionIds])).toEqual([
      ['todo', 'To-do', [status.options![0]!.id]],
      ['in_progress', 'In progress', [status.options![1]!.id]],
      ['complete', 'Complete', [status.options![2]!.id]],
    ]);
    expect(db.views[0]!.groupBy).toEqual({ propertyId: status.id, hidden: [], order: [], granularity: 'month', bucket: 10 });
    expect(store.rows(db.id).map((r) => r.values[status.id])).toEqual(Array(3).fill(status.options![0]!.id));
  });

  it('keeps an inline database out of the list while detached, and purges it with its host', () => {
    const { store, workspace } = openStore();
    const host = workspace.createPage({ title: 'Notes' });
    const db = store.create({ hostPageId: host.id, inline: true, name: 'Inline', view: 'list' });
    expect(store.databases().map((d) => d.id)).toEqual([db.id]);
    const version = workspace.getVersion();
    store.syncInlinePresence(host.id, [db.id]);
    expect(workspace.getVersion()).toBe(version);
    store.syncInlinePresence(host.id, []);
    expect(store.databases()).toEqual([]);
    expect(store.database(db.id)!.detached).toBe(true);
    store.purgeHosted([host.id]);
    expect(store.database(db.id)).toBeUndefined();
  });

  it('serves the same records until something of theirs changes', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false });
    const rows = store.rows(db.id);
    expect(store.database(db.id)).toBe(db);
    expect(store.rows(db.id)).toBe(rows);
    store.setValue(rows[0]!.id, db.properties[1]!.id, ['x']);
    const after = store.rows(db.id);
    expect(after).not.toBe(rows);
    expect(after[1]).toBe(rows[1]);
    expect(store.database(db.id)).toBe(db);
    store.addProperty(db.id, { type: 'text' });
    expect(store.database(db.id)).not.toBe(db);
  });

  it('keeps the row list itself when only another page changes', () => {
    const { store, workspace } = openStore();
    const db = store.create({ parentId: null, inline: false });
    const rows = store.rows(db.id);
    workspace.updatePage(workspace.createPage({ parentId: null, title: 'Notes' }).id, { title: 'Notes, edited' });
    expect(store.rows(db.id)).toBe(rows);
  });
});

describe('property names', () => {
  it.each([
    ['a free name is kept', ['Name', 'Tags'], 'Notes', 'Notes'],
    ['a taken name compares ignoring case', ['Name', 'tags'], 'Tags', 'Tags 1'],
    ['numbering skips taken numbers', ['Name', 'Tags', 'tags 1'], 'Tags', 'Tags 2'],
    ['the name is trimmed', ['Name'], '  Due  ', 'Due'],
    ['no name takes the type label', ['Name'], '', 'Text'],
  ])('%s', (_case, existing, given, expected) => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    store.deleteProperty(db.id, db.properties[1]!.id);
    for (const name of existing.slice(1)) store.addProperty(db.id, { type: 'text', name });
    expect(store.addProperty(db.id, { type: 'text', name: given }).name).toBe(expected);
  });

  it('keeps the old name on a blank rename and makes a rename unique', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    const tags = db.properties[1]!;
    store.addProperty(db.id, { type: 'text', name: 'Notes' });
    store.updateProperty(db.id, tags.id, { name: '  ' });
    expect(store.database(db.id)!.properties[1]!.name).toBe('Tags');
    store.updateProperty(db.id, tags.id, { name: 'notes' });
    expect(store.database(db.id)!.properties[1]!.name).toBe('notes 1');
    expect(() => store.addProperty(db.id, { type: 'title' })).toThrow('A database has exactly one title property');
    expect(() => store.deleteProperty(db.id, 'title')).toThrow("The title property can't be deleted");
    expect(() => store.updateProperty(db.id, 'nope', {})).toThrow('Unknown property nope');
    expect(() => store.addProperty('nope', { type: 'text' })).toThrow('Unknown database nope');
  });
});

describe('adding rows', () => {
  function filtered() {
    const opened = openStore();
    const { store } = opened;
    const db = store.create({ parentId: null, inline: false, view: 'board', blankRows: 0 });
    const status = db.properties.find((p) => p.type === 'status')!;
    const tags = store.addProperty(db.id, { type: 'multi_select', name: 'Tags' });
    const x = store.addOption(db.id, tags.id, 'X');
    const ids = Object.fromEntries(
      (['text', 'number', 'checkbox', 'person', 'formula'] as PropertyType[]).map((type) => [type, store.addProperty(db.id, { type }).id]),
    );
    return { ...opened, db, status, tags, x, ids, done: status.options![2]!.id };
  }

  it.each([
    ['status is', (f: ReturnType<typeof filtered>) => rule(f.status.id, 'is', [f.done]), (f: ReturnType<typeof filtered>) => ({ [f.status.id]: f.done })],
    ['tags contain', (f: ReturnType<typeof filtered>) => rule(f.tags.id, 'contains', [f.x.id]), (f: ReturnType<typeof filtered>) => ({ [f.tags.id]: [f.x.id] })],
    ['checkbox checked', (f: ReturnType<typeof filtered>) => rule(f.ids.checkbox!, 'is_checked'), (f: ReturnType<typeof filtered>) => ({ [f.ids.checkbox!]: true })],
    ['text starts with', (f: ReturnType<typeof filtered>) => rule(f.ids.text!, 'starts_with', 'ab'), (f: ReturnType<typeof filtered>) => ({ [f.ids.text!]: 'ab' })],
    ['number at least, given as text', (f: ReturnType<typeof filtered>) => rule(f.ids.number!, 'gte', '4'), (f: ReturnType<typeof filtered>) => ({ [f.ids.number!]: 4 })],
    ['number not a number', (f: ReturnType<typeof filtered>) => rule(f.ids.number!, 'eq', 'abc'), () => ({})],
    ['text does not contain', (f: ReturnType<typeof filtered>) => rule(f.ids.text!, 'does_not_contain', 'ab'), () => ({})],
    ['computed property', (f: ReturnType<typeof filtered>) => rule(f.ids.formula!, 'is', 'ab'), () => ({})],
    ['person contains me: the acting person', (f: ReturnType<typeof filtered>) => rule(f.ids.person!, 'contains', ['me']), (f: ReturnType<typeof filtered>) => ({ [f.ids.person!]: ['ann'] })],
  ])('takes values from a root "and" filter: %s', (_case, makeRule, expected) => {
    const f = filtered();
    f.workspace.actor = 'ann';
    const view = f.db.views[0]!;
    f.store.updateView(f.db.id, view.id, { filter: root('and', makeRule(f)) });
    const row = f.store.row(f.store.addRow(f.db.id, { viewId: view.id }))!;
    const { [f.status.id]: status, ...rest } = row.values;
    expect({ ...rest, ...(status === f.status.options![0]!.id ? {} : { [f.status.id]: status }) }).toEqual(expected(f));
  });

  it('takes nothing from rules inside an "or" group or a nested group', () => {
    const f = filtered();
    const view = f.db.views[0]!;
    const nested = { kind: 'group' as const, id: 'g', op: 'and' as const, items: [rule(f.tags.id, 'contains', [f.x.id])] };
    f.store.updateView(f.db.id, view.id, { filter: root('or', rule(f.status.id, 'is', [f.done])) });
    expect(f.store.row(f.store.addRow(f.db.id, { viewId: view.id }))!.values).toEqual({ [f.status.id]: f.status.options![0]!.id });
    f.store.updateView(f.db.id, view.id, { filter: root('and', nested) });
    expect(f.store.row(f.store.addRow(f.db.id, { viewId: view.id }))!.values[f.tags.id]).toBeUndefined();
  });

  it('fills a row from a template with today, now and the acting person, and copies its content after', () => {
    const copyContent = vi.fn(async () => {});
    const { store, workspace } = openStore({ copyContent });
    workspace.actor = 'ann';
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    const due = store.addProperty(db.id, { type: 'date', name: 'Due' });
    const at = store.addProperty(db.id, { type: 'date', name: 'At' });
    const who = store.addProperty(db.id, { type: 'person', name: 'Who' });
    const template = store.createTemplate(db.id, 'Bug');
    store.setValue(template, due.id, { start: '@today', reminder: 'none' });
    store.setValue(template, at.id, { start: '@now' });
    store.setValue(template, who.id, ['@me', 'bob']);
    workspace.updatePage(template, { icon: '🐞' });
    store.setDefaultTemplate(db.id, template);
    const id = store.addRow(db.id, { viewId: db.views[0]!.id });
    expect(store.row(id)).toMatchObject({
      title: 'Bug',
      icon: '🐞',
      values: { [due.id]: { start: '2026-03-04', reminder: 'none' }, [at.id]: { start: '2026-03-04T10:30' }, [who.id]: ['ann', 'bob'] },
    });
    expect(copyContent).toHaveBeenCalledWith(template, id);
    expect(store.row(store.addRow(db.id, { viewId: db.views[0]!.id, templateId: null }))!.title).toBe('');
    store.deleteTemplate(template);
    expect(store.views(db.id).map((v) => v.defaultTemplateId)).toEqual([null]);
  });
});

describe('setting values', () => {
  it('stores no empty values and writes an unchanged value once', () => {
    const { store, workspace } = openStore();
    const db = store.create({ parentId: null, inline: false });
    const box = store.addProperty(db.id, { type: 'checkbox' });
    const tags = db.properties[1]!;
    const row = store.rows(db.id)[0]!.id;
    store.setValue(row, box.id, true);
    store.setValue(row, tags.id, ['a']);
    store.setValue(row, box.id, false);
    store.setValue(row, tags.id, []);
    expect(store.row(row)!.values).toEqual({});
    store.setValue(row, tags.id, ['a']);
    const version = workspace.getVersion();
    store.setValue(row, tags.id, ['a']);
    store.setValue(row, 'nope', 1);
    expect(workspace.getVersion()).toBe(version);
    expect(() => store.setValue('nope', tags.id, 1)).toThrow('nope is not a database row');
  });

  it('sets the title through the page and keeps one link of a relation limited to one', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false });
    const [a, b, c] = store.rows(db.id);
    const rel = store.addProperty(db.id, { type: 'relation', config: { relation: { databaseId: db.id, relatedPropertyId: null, limit: 'one' } } });
    store.setValue(a!.id, 'title', 'Alpha');
    store.setValue(a!.id, rel.id, [b!.id, c!.id]);
    expect(store.row(a!.id)).toMatchObject({ title: 'Alpha', values: { [rel.id]: [c!.id] } });
  });

  it('hands a dated row its reminders', () => {
    const { store, workspace } = openStore();
    const db = store.create({ parentId: null, inline: false });
    const due = store.addProperty(db.id, { type: 'date', name: 'Due' });
    const row = store.rows(db.id)[0]!.id;
    const sync = vi.spyOn(workspace, 'syncReminders');
    store.setValue(row, due.id, { start: '2026-03-10T14:00', reminder: '1_day' });
    expect(sync).toHaveBeenLastCalledWith(row, [{ id: `${row}:${due.id}`, at: new Date(2026, 2, 9, 14, 0).getTime(), label: 'Due' }], 'props');
    store.setValue(row, due.id, { start: '2026-03-10', reminder: 'day_of_9am' });
    expect(sync.mock.lastCall![1]).toEqual([expect.objectContaining({ at: new Date(2026, 2, 10, 9, 0).getTime() })]);
    const added = store.addRow(db.id, { values: { [due.id]: { start: '2026-03-12', reminder: '1_week' } } });
    expect(workspace.dueReminders(Date.UTC(2030, 0)).map((r) => [r.pageId, r.at])).toContainEqual([added, new Date(2026, 2, 5, 9, 0).getTime()]);
  });
});
