import { describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { WorkspaceStore } from '../workspace';
import { TreeRowCache, rowIndent, toggledExpanded, treeRows, type TreeRow } from './treeRows';

describe('the sidebar tree', () => {
  it('flattens open branches in order, with an empty row for an open leaf and no rows or templates', () => {
    const store = new WorkspaceStore(new Y.Doc());
    const A = store.createPage({ title: 'A', databaseId: 'db' }).id;
    const A1 = store.createPage({ title: 'A1', parentId: A }).id;
    store.createPage({ title: 'A2', parentId: A });
    store.createPage({ title: 'Row', parentId: A, rowOf: 'db' });
    store.createPage({ title: 'Template', parentId: A, templateOf: 'db' });
    const B = store.createPage({ title: 'B' }).id;
    store.createPage({ title: 'B1', parentId: B });
    const label = (row: TreeRow) =>
      row.kind === 'empty'
        ? `(empty ${row.depth}) ${rowIndent(row)}`
        : `${row.page.title} ${row.depth} ${row.position}/${row.setSize}${row.open ? ' open' : ''}${row.hasChildren ? ' +' : ''} ${rowIndent(row)}`;

    expect(treeRows(store, { [A]: true, [A1]: true }).map(label)).toEqual([
      'A 0 1/2 open + 8',
      'A1 1 1/2 open 20',
      '(empty 1) 42',
      'A2 1 2/2 20',
      'B 0 2/2 + 8',
    ]);
  });

  it('keeps the row objects whose record and place did not change', () => {
    const store = new WorkspaceStore(new Y.Doc());
    const A = store.createPage({ title: 'A' }).id;
    const B = store.createPage({ title: 'B' }).id;
    store.createPage({ title: 'B1', parentId: B });
    const cache = new TreeRowCache();
    const first = cache.rows(store, { [B]: true });
    store.updatePage(A, { title: 'A again' });
    const second = cache.rows(store, { [B]: true });
    expect(second.map((row, i) => row === first[i])).toEqual([false, true, true]);
    // A new sibling changes every top-level row's set size, and nothing below them.
    store.createPage({ title: 'C' });
    const third = cache.rows(store, { [B]: true });
    expect(third.map((row, i) => row === second[i])).toEqual([false, false, true, false]);
  });

  it('flips one entry of the expanded setting, dropping closed ones', () => {
    expect(toggledExpanded({ a: true }, 'b')).toEqual({ a: true, b: true });
    expect(toggledExpanded({ a: true, b: true }, 'a')).toEqual({ b: true });
    expect(toggledExpanded({ a: true }, 'a', true)).toEqual({ a: true });
  });
});
