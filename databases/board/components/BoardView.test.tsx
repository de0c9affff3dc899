// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { clickButton, dragOnto, drawLayout, type DrawnLayout } from '../../../tests/helpers';
import { openStore } from '../../store/testing';
import { BoardView } from './BoardView';

let drawn: DrawnLayout | null = null;
afterEach(() => {
  drawn?.unmount();
  drawn = null;
});

/** A status board with rows as [title, status name or null]. */
function statusBoard(rows: readonly (readonly [string, string | null])[]) {
  const { store } = openStore();
  const db = store.create({ parentId: null, inline: false, blankRows: 0 });
  const status = store.addProperty(db.id, { type: 'status', name: 'Status' });
  const options = () => store.database(db.id)!.properties.find((p) => p.id === status.id)!.options!;
  const option = (name: string) => options().find((o) => o.name === name)!.id;
  const ids = new Map<string, string>();
  for (const [title, s] of rows) {
    const id = store.addRow(db.id, { title });
    store.setValue(id, status.id, s ? option(s) : null);
    ids.set(title, id);
  }
  const view = store.database(db.id)!.views[0]!;
  store.changeViewType(db.id, view.id, 'board');
  store.updateView(db.id, view.id, { groupBy: { propertyId: status.id, hidden: [], order: [], granularity: 'week' } });
  drawn?.unmount();
  drawn = drawLayout(BoardView, store, db.id, view.id);
  const element = drawn.element;
  const column = (label: string) => element.querySelector<HTMLElement>(`section[aria-label="${label}"]`)!;
  const titles = (label: string) => [...column(label).querySelectorAll('.db-card .db-row-name')].map((n) => n.textContent);
  const headings = () => [...element.querySelectorAll('section.db-board-column:not(.is-hidden-groups)')].map((s) => s.getAttribute('aria-label'));
  const statusOf = (title: string) => options().find((o) => o.id === store.row(ids.get(title)!)!.values[status.id])?.name ?? null;
  return { store, db, view, status, element, column, titles, headings, statusOf, ids };
}

describe('board', () => {
  it('asks for a group property when the view has none', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    const view = store.database(db.id)!.views[0]!;
    drawn = drawLayout(BoardView, store, db.id, view.id);
    expect(drawn.element.textContent).toContain('Choose a property to group the board by in the view settings.');
  });

  it('shows status columns in order, "No Status" only when a row has none, with counts', () => {
    const b = statusBoard([
      ['Write', 'Done'],
      ['Plan', 'In progress'],
    ]);
    expect(b.headings()).toEqual(['Not started', 'In progress', 'Done']);
    expect(b.column('Done').querySelector('.db-count')!.textContent).toBe('1');
    const c = statusBoard([['Loose', null]]);
    expect(c.headings()[0]).toBe('No Status');
  });

  it('moves a card dropped on the "Done" column after its last card, and one dropped on a card before it', () => {
    const b = statusBoard([
      ['A', 'Done'],
      ['B', 'Done'],
      ['C', 'Not started'],
    ]);
    const card = (title: string) => [...b.element.querySelectorAll('.db-card')].find((c) => c.querySelector('.db-row-name')!.textContent === title)!;
    dragOnto(card('C'), b.column('Done'));
    expect(b.statusOf('C')).toBe('Done');
    expect(b.titles('Done')).toEqual(['A', 'B', 'C']);
    // The pointer above the card's middle puts it before.
    dragOnto(card('C'), card('A'), -1);
    expect(b.titles('Done')).toEqual(['C', 'A', 'B']);
  });

  it('stores a dragged column order, hides a group and shows it again', () => {
    const b = statusBoard([['A', 'Done']]);
    const heading = (label: string) => b.column(label).querySelector('header')!;
    dragOnto(heading('Done'), b.column('Not started'));
    expect(b.headings()).toEqual(['Done', 'Not started', 'In progress']);
    clickButton(b.element, 'Options for In progress');
    clickButton(b.element, 'Hide group');
    expect(b.headings()).toEqual(['Done', 'Not started']);
    clickButton(b.element, 'Show In progress');
    expect(b.headings()).toEqual(['Done', 'Not started', 'In progress']);
  });

  it('adds a page in a column with its group value, and moves a card through its menu', () => {
    const b = statusBoard([['A', 'Done']]);
    clickButton(b.column('In progress'), 'New page in In progress');
    expect(b.titles('In progress')).toEqual(['Untitled']);
    // The card's own surface opens it, its title too.
    act(() => b.column('Done').querySelector<HTMLElement>('.db-card-body')!.click());
    clickButton(b.element, 'A');
    expect(drawn!.opened).toEqual([b.ids.get('A'), b.ids.get('A')]);
    clickButton(b.element, 'Actions for A');
    clickButton(b.element, 'Move to');
    clickButton(b.element, 'Not started');
    expect(b.statusOf('A')).toBe('Not started');
  });
});
