import { describe, expect, it } from 'vitest';
import { mapFrom } from '../testing/mapFixtures';
import { connectionsOf, notesPreview, panelVariant, withTag } from './panelLogic';

describe('tags typed into the panel', () => {
  it.each([
    ['#garden', ['garden']],
    ['  garden  ', ['garden']],
    ['##x', ['#x']],
    ['#', null],
    ['   ', null],
    ['fruit', null],
    ['#fruit', null],
  ])('%j added to [fruit] gives %j', (typed, expected) => {
    expect(withTag(['fruit'], typed)).toEqual(expected === null ? null : ['fruit', ...expected]);
  });
});

describe('which panel shows', () => {
  const base = { panelPref: true, panelMode: 'auto' as const, selection: new Set<string>(), selectedEdge: null };
  it.each([
    [{ ...base, selectedEdge: 'e', selection: new Set(['a', 'b']) }, 'link'],
    [{ ...base, selection: new Set(['a']) }, 'idea'],
    [{ ...base, selection: new Set(['a', 'b']) }, 'ideas'],
    [{ ...base, panelMode: 'map' as const }, 'map'],
    [base, null],
    [{ ...base, panelPref: false, selection: new Set(['a']) }, null],
  ])('%#', (state, expected) => {
    expect(panelVariant(state)).toBe(expected);
  });
});

describe('notes preview', () => {
  it('cuts at 320 characters with an ellipsis and keeps shorter text whole', () => {
    expect(notesPreview('a'.repeat(400))).toBe(`${'a'.repeat(320)}…`);
    expect(notesPreview('a'.repeat(320))).toBe(`${'a'.repeat(320)}…`);
    expect(notesPreview('short\n\ntext')).toBe('short text');
  });
});

describe('connections', () => {
  it('shows each link from the idea’s side, arrows only on directed links', () => {
    const { store, id } = mapFrom('Root\n  Soil\n  Water');
    const out = store.addEdge(id('Soil'), id('Water'), { directed: true, label: 'feeds' })!;
    const plain = store.addEdge(id('Root'), id('Soil'))!;
    expect(connectionsOf(store.snapshot(), id('Soil'))).toEqual([
      { edgeId: out, arrow: '→ ', otherId: id('Water'), otherTitle: 'Water', label: 'feeds' },
      { edgeId: plain, arrow: '', otherId: id('Root'), otherTitle: 'Root', label: '' },
    ]);
    expect(connectionsOf(store.snapshot(), id('Water'))[0]!.arrow).toBe('← ');
  });
});
