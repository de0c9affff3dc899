import { describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { WorkspaceStore } from '../workspace';
import { dropPage, dropZoneAt, type DropZone } from './dropZone';

describe('drop zones', () => {
  it.each<[number, DropZone]>([
    [0, 'before'],
    [27.9, 'before'],
    [28, 'inside'],
    [50, 'inside'],
    [72, 'inside'],
    [72.1, 'after'],
    [100, 'after'],
  ])('at %d px of a 100 px row the drop goes %s', (offsetY, zone) => {
    expect(dropZoneAt(offsetY, 100)).toBe(zone);
  });

  it('scales with the row height', () => {
    expect([7, 8, 20, 21].map((y) => dropZoneAt(y, 28))).toEqual(['before', 'inside', 'inside', 'after']);
  });
});

describe('dropping a page on a row', () => {
  // Top level: P (with children P1, P2) and Q.
  function tree() {
    const store = new WorkspaceStore(new Y.Doc());
    const P = store.createPage({ title: 'P' }).id;
    const Q = store.createPage({ title: 'Q' }).id;
    const P1 = store.createPage({ title: 'P1', parentId: P }).id;
    const P2 = store.createPage({ title: 'P2', parentId: P }).id;
    const names = new Map([P, Q, P1, P2].map((id) => [id, store.getPage(id)!.title]));
    const titles = (parentId: string | null) => store.children(parentId).map((page) => names.get(page.id));
    return { store, P, Q, P1, P2, titles };
  }

  it.each<[string, DropZone, string | null, string[]]>([
    ['Q', 'inside', 'P', ['P1', 'P2', 'Q']],
    ['Q', 'before', 'P2', ['P1', 'Q', 'P2']],
    ['Q', 'after', 'P1', ['P1', 'Q', 'P2']],
    ['P2', 'before', 'P', ['P2', 'P', 'Q']],
  ])('%s dropped %s %s lands in order', (dragged, zone, target, order) => {
    const t = tree();
    const id = (name: string) => ({ P: t.P, Q: t.Q, P1: t.P1, P2: t.P2 })[name]!;
    expect(dropPage(t.store, id(dragged), id(target!), zone)).toBe('moved');
    const parent = zone === 'inside' ? id(target!) : t.store.getPage(id(target!))!.parentId;
    expect(t.titles(parent)).toEqual(order);
  });

  it('refuses a drop into the page’s own subtree and ignores a drop on itself', () => {
    const { store, P, P1, titles } = tree();
    expect(dropPage(store, P, P1, 'inside')).toBe('refused');
    expect(dropPage(store, P, P1, 'after')).toBe('refused');
    expect(dropPage(store, P, P, 'inside')).toBe('ignored');
    expect(titles(null)).toEqual(['P', 'Q']);
    expect(titles(P)).toEqual(['P1', 'P2']);
  });
});
