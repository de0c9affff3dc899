// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { manyRows, taskDatabase } from '../../card/fixtures';
import { clickButton, dragOnto, drawLayout, type DrawnLayout } from '../../../tests/helpers';
import { ListView } from './ListView';

let drawn: DrawnLayout | null = null;
afterEach(() => {
  drawn?.unmount();
  drawn = null;
});

const lines = (element: HTMLElement) => [...element.querySelectorAll('.db-list-line .db-row-name')].map((n) => n.textContent);

describe('list', () => {
  it('groups lines under headings that collapse and expand, and adds pages without group values', () => {
    const t = taskDatabase('list', [
      ['A', 'Red', null],
      ['B', 'Blue', null],
      ['C', 'Red', null],
    ]);
    t.store.updateView(t.db.id, t.viewId, { groupBy: { propertyId: t.team.id } });
    drawn = drawLayout(ListView, t.store, t.db.id, t.viewId);
    expect(lines(drawn.element)).toEqual(['A', 'C', 'B']);
    clickButton(drawn.element, 'Collapse Red');
    expect(lines(drawn.element)).toEqual(['B']);
    clickButton(drawn.element, 'Expand Red');
    expect(lines(drawn.element)).toEqual(['A', 'C', 'B']);
    clickButton(drawn.element, 'New page');
    expect(t.store.rows(t.db.id).at(-1)!.values[t.team.id]).toBeUndefined();
  });

  it('moves a dropped line next to the one it lands on, into that line\u2019s group', () => {
    const t = taskDatabase('list', [
      ['A', 'Red', null],
      ['B', 'Blue', null],
    ]);
    t.store.updateView(t.db.id, t.viewId, { groupBy: { propertyId: t.team.id } });
    drawn = drawLayout(ListView, t.store, t.db.id, t.viewId);
    const line = (title: string) => [...drawn!.element.querySelectorAll('.db-list-line')].find((l) => l.textContent?.includes(title))!;
    dragOnto(line('B'), line('A'), -1);
    expect(t.teamOf('B')).toBe('Red');
    expect(lines(drawn.element)).toEqual(['B', 'A']);
  });

  it('draws only the lines near the screen of a long list', () => {
    const t = taskDatabase('list', manyRows(10_000));
    drawn = drawLayout(ListView, t.store, t.db.id, t.viewId);
    const count = lines(drawn.element).length;
    expect(count).toBeGreaterThan(10);
    expect(count).toBeLessThan(200);
  });
});
