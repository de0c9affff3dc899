// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import type { PropertyRecord } from '../../values';
import { CellEditor } from './CellEditor';
import { byLabel, byText, click, databaseHarness, press, type } from '../../../tests/helpers/databaseHarness';

let harness: ReturnType<typeof databaseHarness>;
afterEach(() => harness.unmount());

/** Opens the editor of a new property on a fresh row and redraws it after every store change. */
function openEditor(kind: PropertyRecord['type'], config: Partial<PropertyRecord> = {}, value?: unknown, options: Parameters<typeof databaseHarness>[0] = {}) {
  harness = databaseHarness(options);
  const { store } = harness;
  const db = store.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
  const property = store.addProperty(db.id, { type: kind, name: 'Field', config });
  const rowId = store.addRow(db.id, { title: 'Write' });
  if (value !== undefined) store.setValue(rowId, property.id, value);
  const cell = document.createElement('div');
  document.body.append(cell);
  const state = { closes: 0, open: true };
  const draw = () => {
    const database = store.database(db.id)!;
    harness.render(
      state.open ? (
        <CellEditor
          database={database}
          row={store.row(rowId)!}
          property={database.properties.find((p) => p.id === property.id)!}
          anchor={cell}
          onClose={() => {
            state.closes += 1;
            state.open = false;
          }}
        />
      ) : null,
    );
  };
  store.subscribe(draw);
  draw();
  const live = () => store.database(db.id)!.properties.find((p) => p.id === property.id)!;
  return { store, db, property, rowId, state, live, draw, stored: () => store.row(rowId)!.values[property.id] };
}

const optionTexts = () => [...document.querySelectorAll('[role="option"]')].map((o) => o.textContent);

describe('option editor', () => {
  it('filters by the query, offers Create only for a new name, and creates with the previewed colour', () => {
    const editor = openEditor('multi_select');
    const red = editor.store.addOption(editor.db.id, editor.property.id, 'Red');
    const search = byLabel<HTMLInputElement>('Search or create an option for Field');
    expect([search.placeholder, byText('Select options or create one', document, 'div').textContent]).toEqual(['Search for an option…', 'Select options or create one']);
    type(search, 'red');
    expect(optionTexts()).toEqual(['Red']);
    type(search, 'Blue');
    expect(optionTexts()).toEqual(['Create Blue']);
    press('Enter');
    const blue = editor.live().options!.find((o) => o.name === 'Blue')!;
    expect([editor.stored(), blue.color, search.value, editor.state.closes]).toEqual([[blue.id], 'brown', '', 0]);
    press('ArrowUp');
    press('Enter');
    expect(editor.stored()).toEqual([blue.id, red.id]);
    press('Backspace');
    expect(editor.stored()).toEqual([blue.id]);
    click(byLabel('Remove Blue'));
    expect(editor.stored() ?? null).toBeNull();
  });

  it('sets a select, clears it when picked again, and closes each time', () => {
    const editor = openEditor('select', { options: [{ id: 'a', name: 'Alpha', color: 'red' }, { id: 'b', name: 'Beta', color: 'blue' }] });
    press('ArrowDown');
    press('ArrowDown');
    press('Enter');
    expect([editor.stored(), editor.state.closes]).toEqual(['b', 1]);
    editor.draw();
    editor.state.open = true;
    editor.draw();
    click(byText('Beta', document, '[role="option"]'));
    expect([editor.stored() ?? null, editor.state.closes]).toEqual([null, 2]);
  });

  it('adds a created status option to To-do and shows each option’s group dot', () => {
    const editor = openEditor('status');
    expect(document.querySelectorAll('[role="option"] .db-status-dot.status-complete')).toHaveLength(1);
    type(byLabel('Search or create an option for Field'), 'Blocked');
    press('Enter');
    const created = editor.live().options!.find((o) => o.name === 'Blocked')!;
    expect(editor.live().statusGroups!.find((g) => g.id === 'todo')!.optionIds).toContain(created.id);
    expect(editor.stored()).toBe(created.id);
  });

  it('shows "Type to create an option" when there is nothing to list', () => {
    openEditor('select');
    expect(document.querySelector('.db-editor-empty')!.textContent).toBe('Type to create an option');
  });
});

describe('option menu', () => {
  it('renames on closing, colours at once, and deletes with an Undo that puts the option back in its rows', () => {
    const editor = openEditor('multi_select', { options: [{ id: 'a', name: 'Alpha', color: 'red' }] }, ['a']);
    click(byLabel('Edit option Alpha'));
    const name = byLabel<HTMLInputElement>('Option name');
    type(name, '  Apex ');
    click(byText('Green'));
    expect(editor.live().options![0]).toMatchObject({ name: 'Alpha', color: 'green' });
    expect(byText('Green').getAttribute('aria-pressed')).toBe('true');
    press('Escape', name);
    expect([editor.live().options![0]!.name, editor.state.closes]).toEqual(['Apex', 0]);

    click(byLabel('Edit option Apex'));
    click(byText('Delete'));
    expect([editor.live().options, editor.stored() ?? null]).toEqual([[], null]);
    const [toast] = harness.services.toasts.get();
    expect([toast!.message, toast!.action!.label]).toEqual(['Deleted “Apex”', 'Undo']);
    act(() => harness.services.toasts.runAction(toast!.id));
    expect([editor.live().options!.map((o) => o.name), editor.stored()]).toEqual([['Apex'], ['a']]);
  });
});

describe('date editor', () => {
  it('turns time on and off, and picks a range by alternating ends', () => {
    const editor = openEditor('date', {}, { start: '2026-03-01' });
    click(byLabel('Include time'));
    expect(editor.stored()).toEqual({ start: '2026-03-01T09:00' });
    click(byLabel('Include time'));
    expect(editor.stored()).toEqual({ start: '2026-03-01' });
    click(byLabel('End date'));
    expect(editor.stored()).toEqual({ start: '2026-03-01', end: '2026-03-01' });
    act(() => byLabel('End date', document.querySelector('.db-date-fields')!).focus());
    click(byLabel('March 20, 2026'));
    act(() => byLabel('Start date').focus());
    click(byLabel('March 10, 2026'));
    expect(editor.stored()).toEqual({ start: '2026-03-10', end: '2026-03-20' });
    click(byLabel('March 5, 2026'));
    expect(editor.stored()).toEqual({ start: '2026-03-05', end: '2026-03-10' });
    expect([...document.querySelectorAll('.db-day.is-between')].map((d) => d.textContent)).toEqual(['6', '7', '8', '9']);
  });

  it('starts its grid on the week start and moves between months', () => {
    openEditor('date', {}, undefined, { weekStart: 1 });
    expect(document.querySelector('.db-month-title')!.textContent).toBe('March 2026');
    expect(document.querySelector('.db-day')!.getAttribute('aria-label')).toBe('February 23, 2026');
    click(byLabel('Next month'));
    expect(document.querySelector('.db-month-title')!.textContent).toBe('April 2026');
    click(byText('Today'));
    expect(document.querySelector('.db-month-title')!.textContent).toBe('March 2026');
    expect([byLabel<HTMLInputElement>('End date', document.querySelector('.db-editor-section')!).disabled, byLabel<HTMLSelectElement>('Remind').disabled]).toEqual([true, true]);
  });

  it('stores the reminder on the value, the formats on the property, and clears', () => {
    const editor = openEditor('date', { date: { format: 'short', time: '24h' } }, { start: '2026-03-01T10:00' });
    const change = (el: HTMLSelectElement, value: string) =>
      act(() => {
        el.value = value;
        el.dispatchEvent(new Event('change', { bubbles: true }));
      });
    change(byLabel('Remind'), '1_day');
    change(byLabel('Date format'), 'iso');
    expect([editor.stored(), editor.live().date]).toEqual([{ start: '2026-03-01T10:00', reminder: '1_day' }, { format: 'iso', time: '24h' }]);
    click(byText('Clear'));
    expect(editor.stored() ?? null).toBeNull();
  });
});

describe('relation editor', () => {
  function relationTo(limit: 'none' | 'one') {
    const editor = openEditor('text');
    const { store } = editor;
    const other = store.create({ parentId: null, inline: false, name: 'Projects', blankRows: 0 });
    const a = store.addRow(other.id, { title: 'Apollo' });
    const b = store.addRow(other.id, { title: 'Borealis' });
    const relation = store.addProperty(editor.db.id, { type: 'relation', name: 'Project', config: { relation: { databaseId: other.id, relatedPropertyId: null, limit } } });
    return { ...editor, other, a, b, relation };
  }

  function openRelation(r: ReturnType<typeof relationTo>) {
    const cell = document.createElement('div');
    const database = r.store.database(r.db.id)!;
    harness.render(<CellEditor database={database} row={r.store.row(r.rowId)!} property={database.properties.find((p) => p.id === r.relation.id)!} anchor={cell} onClose={() => (r.state.closes += 1)} />);
  }

  it('with the limit "one" replaces the link and closes', () => {
    const r = relationTo('one');
    act(() => r.store.setValue(r.rowId, r.relation.id, [r.a]));
    openRelation(r);
    expect(optionTexts()).toEqual(['Apollo', 'Borealis']);
    click(byText('Borealis', document, '[role="option"]'));
    expect([r.store.row(r.rowId)!.values[r.relation.id], r.state.closes]).toEqual([[r.b], 1]);
  });

  it('makes a new page from the query with Enter and links it', () => {
    const r = relationTo('none');
    openRelation(r);
    const search = byLabel<HTMLInputElement>('Search pages in Projects');
    expect(search.placeholder).toBe('Link or create a page in Projects…');
    type(search, 'Cygnus');
    expect(optionTexts()).toEqual(['New page “Cygnus”']);
    press('Enter');
    const made = r.store.rows(r.other.id).find((row) => row.title === 'Cygnus')!;
    expect(r.store.row(r.rowId)!.values[r.relation.id]).toEqual([made.id]);
  });

  it('says so when the related database is gone', () => {
    const r = relationTo('none');
    act(() => r.store.updateProperty(r.db.id, r.relation.id, { relation: { databaseId: 'gone', relatedPropertyId: null, limit: 'none' } }));
    openRelation(r);
    expect(document.querySelector('.db-editor-empty')!.textContent).toBe('The related database was deleted. Edit the property to pick another.');
  });
});

describe('person and files editors', () => {
  it('toggles the acting person', () => {
    const editor = openEditor('person');
    expect(byText('YYou').getAttribute('aria-pressed')).toBe('false');
    click(byText('YYou'));
    expect(editor.stored()).toEqual(['me']);
    expect(document.querySelector('.db-editor-hint')!.textContent).toBe('Invite people to your workspace to assign them (coming with sharing).');
  });

  it('adds pasted links by name, refuses other links, and reports failed uploads', async () => {
    const editor = openEditor('files', {}, undefined, {
      files: {
        uploadFile: async (file) => {
          if (file.name === 'bad.png') throw new Error('Files must be 200 MB or smaller');
          return { src: `local:${file.name}`, name: file.name, size: 3 };
        },
      },
    });
    const link = byLabel<HTMLInputElement>('Link to a file');
    type(link, 'example.com/docs/Plan%20A.pdf');
    click(byText('Add'));
    type(link, 'ftp://example.com/x');
    click(byText('Add'));
    expect(editor.stored()).toEqual([{ src: 'https://example.com/docs/Plan%20A.pdf', name: 'Plan A.pdf', size: 0 }]);
    const chooser = document.querySelector<HTMLInputElement>('input[type="file"]')!;
    Object.defineProperty(chooser, 'files', { value: [new File(['x'], 'bad.png'), new File(['abc'], 'good.txt')] });
    await act(async () => {
      chooser.dispatchEvent(new Event('change', { bubbles: true }));
      await new Promise((r) => setTimeout(r, 0));
    });
    expect((editor.stored() as { name: string }[]).map((f) => f.name)).toEqual(['Plan A.pdf', 'good.txt']);
    expect(harness.services.toasts.get().map((t) => t.message)).toEqual(['Enter a web link', 'Files must be 200 MB or smaller']);
    click(byLabel('Remove Plan A.pdf'));
    expect((editor.stored() as { name: string }[]).map((f) => f.name)).toEqual(['good.txt']);
  });
});
