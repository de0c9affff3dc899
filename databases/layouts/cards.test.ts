import { describe, expect, it } from 'vitest';
import { NO_VALUE, type Group } from '../query';
import type { PropertyRecord, RowRecord } from '../values';
import { cardPreview, galleryColumns, galleryGroups, reservesPreview, shownProperties } from './cards';

const prop = (id: string, type: PropertyRecord['type']): PropertyRecord => ({ id, name: id, type, order: id });
const row = (values: Record<string, unknown>, cover: string | null = null): RowRecord => ({
  id: 'r', databaseId: 'db', title: 'Row', icon: null, cover, createdAt: 0, updatedAt: 0, createdBy: null, editedBy: null, values,
});

describe('cards', () => {
  it('shows visible properties in order, leaving out empty stored values but never computed ones or ids', () => {
    const properties = ['title', 'text', 'checkbox', 'multi_select', 'number', 'formula', 'unique_id', 'created_time'].map((t) => prop(t, t as PropertyRecord['type']));
    const view = { visible: ['number', 'title', 'text', 'checkbox', 'multi_select', 'formula', 'unique_id', 'gone', 'created_time'] };
    const shown = shownProperties(properties, view, row({ number: 0, text: '', checkbox: false, multi_select: [] }));
    expect(shown.map((p) => p.id)).toEqual(['number', 'formula', 'unique_id', 'created_time']);
  });

  it.each([
    ['a gradient cover', { cardPreview: 'cover' }, row({}, 'gradient:3'), { kind: 'class', className: 'cover-gradient-3' }],
    ['a colour cover', { cardPreview: 'cover' }, row({}, 'color:blue'), { kind: 'class', className: 'cover-color-blue' }],
    ['a picture cover', { cardPreview: 'cover' }, row({}, 'local:abc'), { kind: 'image', src: 'local:abc' }],
    ['no cover', { cardPreview: 'cover' }, row({}), null],
    ['the first image file', { cardPreview: 'files', cardFilesProperty: 'f' }, row({ f: [{ src: 'local:1', name: 'notes.pdf' }, { src: 'local:2', name: 'Shot.JPEG' }] }), { kind: 'image', src: 'local:2' }],
    ['no image among files', { cardPreview: 'files', cardFilesProperty: 'f' }, row({ f: [{ src: 'local:1', name: 'notes.pdf' }] }), null],
    ['previews off', { cardPreview: 'none' }, row({}, 'gradient:1'), null],
  ] as const)('previews %s', (_, view, r, expected) => {
    expect(cardPreview(view, r)).toEqual(expected);
  });

  it('reserves empty preview areas on a board, and in a gallery only when some row has a preview', () => {
    const plain = [row({}), row({})];
    expect(reservesPreview('gallery', { cardPreview: 'cover' }, plain)).toBe(false);
    expect(reservesPreview('board', { cardPreview: 'cover' }, plain)).toBe(true);
    expect(reservesPreview('gallery', { cardPreview: 'cover' }, [...plain, row({}, 'color:red')])).toBe(true);
    expect(reservesPreview('board', { cardPreview: 'none' }, plain)).toBe(false);
  });

  it('heads gallery groups that are shown and hold rows, or are a value group', () => {
    const g = (key: string, rows: number, hidden = false): Group => ({ key, label: key, rows: Array.from({ length: rows }, () => row({})), hidden });
    expect(galleryGroups([g(NO_VALUE, 0), g('a', 0), g('b', 2, true), g('c', 1)]).map((x) => x.key)).toEqual(['a', 'c']);
    expect(galleryGroups([g(NO_VALUE, 1)]).map((x) => x.key)).toEqual([NO_VALUE]);
  });

  it.each([
    [180, 'small', 1], [375, 'small', 1], [376, 'small', 2], [1000, 'medium', 3], [100, 'large', 1],
  ] as const)('fits gallery columns into %i px (%s)', (width, size, columns) => {
    expect(galleryColumns(width, size)).toBe(columns);
  });
});
