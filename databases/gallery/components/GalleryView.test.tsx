// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { manyRows, taskDatabase } from '../../card/fixtures';
import { clickButton, drawLayout, type DrawnLayout } from '../../../tests/helpers';
import { GalleryView } from './GalleryView';

let drawn: DrawnLayout | null = null;
afterEach(() => {
  drawn?.unmount();
  drawn = null;
});

describe('gallery', () => {
  it('reserves preview areas only when some row has a cover', () => {
    const t = taskDatabase('gallery', [
      ['A', null, null],
      ['B', null, null],
    ]);
    t.store.updateView(t.db.id, t.viewId, { cardPreview: 'cover', cardSize: 'large' });
    drawn = drawLayout(GalleryView, t.store, t.db.id, t.viewId);
    expect(drawn.element.querySelectorAll('.db-card-preview')).toHaveLength(0);
    expect(drawn.element.querySelector('.db-gallery.size-large')).not.toBeNull();
    act(() => t.workspace.updatePage(t.ids.get('A')!, { cover: 'gradient:2' }, { touch: false }));
    expect([...drawn.element.querySelectorAll('.db-card-preview')].map((p) => p.className)).toEqual(['db-card-preview cover-gradient-2', 'db-card-preview is-empty']);
  });

  it('heads each group with rows, leaves out the empty no-value group, and adds a page with the group\u2019s value', () => {
    const t = taskDatabase('gallery', [['A', 'Red', null]]);
    t.store.updateView(t.db.id, t.viewId, { groupBy: { propertyId: t.team.id } });
    drawn = drawLayout(GalleryView, t.store, t.db.id, t.viewId);
    const headings = [...drawn.element.querySelectorAll('.db-gallery-heading')].map((h) => h.textContent);
    expect(headings).toEqual(['Red1', 'Blue0']);
    const newCards = drawn.element.querySelectorAll<HTMLButtonElement>('.db-gallery-new');
    expect(newCards).toHaveLength(2);
    clickButton(drawn.element.querySelectorAll<HTMLElement>('.db-gallery-row')[1]!, 'New page');
    expect(t.store.rows(t.db.id).at(-1)!.values[t.team.id]).toBe(t.teamIds.get('Blue'));
  });

  it('draws only the cards near the screen of a long gallery', () => {
    const t = taskDatabase('gallery', manyRows(10_000));
    drawn = drawLayout(GalleryView, t.store, t.db.id, t.viewId);
    const count = drawn.element.querySelectorAll('.db-card').length;
    expect(count).toBeGreaterThan(4);
    expect(count).toBeLessThan(200);
  });
});
