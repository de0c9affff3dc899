import { describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { freshStore, mapFrom } from '../testing/mapFixtures';
import { copyMap, exportJSON, importJSON, parseMapJSON } from './mapJson';
import { MapStore } from './MapStore';

const valid = { format: 'kelp.neural-map', version: 1, nodes: [{ id: 'a', title: 'A' }] };

describe('parseMapJSON', () => {
  it.each([
    ['a list', [], 'This file isn’t a Neural Map export.'],
    ['another format', { ...valid, format: 'other' }, 'This file isn’t a Neural Map export.'],
    ['a newer version', { ...valid, version: 2 }, 'This map was made by a newer version of the app.'],
    ['a text version', { ...valid, version: '1' }, 'This map was made by a newer version of the app.'],
    ['no nodes list', { ...valid, nodes: {} }, 'The map file is damaged (no nodes).'],
    ['edges that are not a list', { ...valid, edges: 3 }, 'The map file is damaged (no nodes).'],
    ['nodes without a surviving entry', { ...valid, nodes: [null, { title: 'no id' }] }, 'The map file is damaged (no nodes).'],
    ['an id with a colon', { ...valid, nodes: [{ id: 't:a' }] }, 'The map file is damaged (an idea’s id “t:a” isn’t valid).'],
    ['too many ideas', { ...valid, nodes: Array.from({ length: 20_001 }, (_, i) => ({ id: `n${i}` })) }, 'This map is too large to import (more than 20,000 ideas).'],
    ['a huge title', { ...valid, nodes: [{ id: 'a', title: 'x'.repeat(100_001) }] }, 'This map has a text longer than 100,000 characters and can’t be imported.'],
  ])('refuses %s', (_name, value, message) => {
    expect(() => parseMapJSON(value)).toThrow(message);
  });

  it('keeps what it can use and defaults the rest', () => {
    const record = parseMapJSON({
      ...valid,
      nodes: [{ id: 'a' }, { id: 'b', parentId: 'a' }, { id: 'a', title: 'duplicate' }],
      edges: [{ id: 'e1', sourceId: 'a', targetId: 'b' }, { id: 'e2', sourceId: 'a', targetId: 'missing' }],
      meta: { layout: 'spiral', centralNodeId: 'missing' },
      viewport: { x: 1, y: 2, zoom: 0 },
    });
    expect(record.nodes.map((n) => n.id)).toEqual(['a', 'b']);
    expect(record.edges.map((e) => e.id)).toEqual(['e1']);
    expect(record.meta).toEqual({ layout: 'free', centralNodeId: 'a' });
    expect(record.viewport).toBeNull();
    expect(record.title).toBe('Imported map');
  });

  it('rewrites unusable order keys so later edits work, keeping the order', () => {
    const record = parseMapJSON({
      ...valid,
      nodes: [{ id: 'c', order: 1 }, { id: 'x', parentId: 'c', order: 3 }, { id: 'y', parentId: 'c', order: 'zz!' }, { id: 'z', parentId: 'c', order: 2 }],
    });
    const store = freshStore();
    importJSON(store, record);
    expect(store.childrenOf('c').map((n) => n.id)).toEqual(['z', 'x', 'y']);
    store.addNode({ parentId: 'c', beforeId: 'x', title: 'new' });
    store.addSibling('y', { title: 'after' });
    expect(store.childrenOf('c').map((n) => n.title || n.id)).toEqual(['z', 'new', 'x', 'y', 'after']);
  });
});

describe('export and import', () => {
  it('reproduces ideas, links, groups, layout, central idea and viewport', () => {
    const { store, id } = mapFrom('Centre\n  B\n    B1\n  C');
    store.updateNode(id('B'), { tags: ['x y'], category: 'Risk', colour: 'teal', description: 'two\nlines', attachments: [{ src: 'https://a.b', name: 'a' }] });
    store.addEdge(id('B1'), id('C'), { label: 'cause', directed: true, strength: 4 });
    store.addGroup('G', [id('C')], 'rose');
    store.setLayout('radial');
    store.setViewport({ x: 10, y: -20, zoom: 0.8 });
    const exported = exportJSON(store, 'Title');
    const target = freshStore();
    importJSON(target, parseMapJSON(JSON.parse(JSON.stringify(exported))));
    expect(exportJSON(target, 'Title')).toEqual(exported);
  });

  it('drops a notes page that does not belong to the importing map', () => {
    const { store, id } = mapFrom('A\n  B');
    store.updateNode(id('A'), { pageId: 'ours' });
    store.updateNode(id('B'), { pageId: 'theirs' });
    const target = freshStore();
    importJSON(target, exportJSON(store, ''), { keepsPage: (page) => page === 'ours' });
    expect(target.node(id('A'))?.pageId).toBe('ours');
    expect(target.node(id('B'))?.pageId).toBeNull();
  });

  it('is one undo step, and a copy of a map cannot be undone', () => {
    const { store } = mapFrom('A\n  B');
    const target = mapFrom('Old').store;
    importJSON(target, exportJSON(store, ''));
    expect(target.ordered().map((n) => n.title)).toEqual(['A', 'B']);
    target.undo.undo();
    expect(target.ordered().map((n) => n.title)).toEqual(['Old']);
    const copy = new Y.Doc();
    copyMap(store.doc, copy);
    const reader = new MapStore(copy);
    expect(reader.ordered().map((n) => n.title)).toEqual(['A', 'B']);
    expect(reader.undo.canUndo()).toBe(false);
  });
});
