import { describe, expect, it } from 'vitest';
import { openStore } from '../databases/store/testing';
import { databaseCsvRows, databaseRows, rowPropertyLines } from './databaseTables';
import { csvText } from './csv';

function tasks() {
  const { store } = openStore();
  const db = store.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
  const notes = store.addProperty(db.id, { type: 'text', name: 'Notes' });
  store.addProperty(db.id, { type: 'button', name: 'Run' });
  const first = store.addRow(db.id, { title: 'Pay, then file', values: { [notes.id]: '=HYPERLINK("x")' } });
  const second = store.addRow(db.id, { title: 'Plain', values: { [notes.id]: 'line one\nline two' } });
  return { store, db, notes, first, second };
}

describe('database tables', () => {
  it('write the title first, leave out buttons, and guard cells that spreadsheets would run', () => {
    const { store, db } = tasks();
    expect(databaseCsvRows(store, db.id)).toEqual([
      ['Name', 'Tags', 'Notes'],
      ['Pay, then file', '', '\'=HYPERLINK("x")'],
      ['Plain', '', 'line one\nline two'],
    ]);
    expect(csvText(databaseCsvRows(store, db.id)!)).toBe('\uFEFFName,Tags,Notes\r\n"Pay, then file",,"\'=HYPERLINK(""x"")"\r\nPlain,,"line one\nline two"\r\n');
  });

  it('follow the chosen view: its visible properties and its filtered rows', () => {
    const { store, db, notes } = tasks();
    const [view] = store.views(db.id);
    store.updateView(db.id, view!.id, {
      visible: [],
      filter: { kind: 'group', id: 'g', op: 'and', items: [{ kind: 'rule', id: 'r', propertyId: notes.id, operator: 'contains', value: 'line' }] },
    });
    expect(databaseRows(store, db.id, 'main', view!.id)?.rows).toEqual([['Name'], ['Plain']]);
    expect(databaseRows(store, 'gone', 'main', undefined)).toBeNull();
  });

  it('list a row’s properties without the title and buttons', () => {
    const { store, second } = tasks();
    expect(rowPropertyLines(store, second)).toEqual([
      ['Tags', ''],
      ['Notes', 'line one\nline two'],
    ]);
    expect(rowPropertyLines(store, 'not-a-row')).toEqual([]);
  });
});
