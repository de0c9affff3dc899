import { describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { WorkspaceStore, trashTops } from '../workspace';
import { filterTrash } from './trash';

/**
 * A > B > C, and a host page H of database "db" with a row R under it and a template T that
 * has no parent. Names map to ids; each trash step runs at its own minute.
 */
function fixture() {
  const store = new WorkspaceStore(new Y.Doc());
  let clock = 1_000;
  store.now = () => clock;
  const A = store.createPage({ title: 'A' }).id;
  const B = store.createPage({ title: 'B', parentId: A }).id;
  const C = store.createPage({ title: 'C', parentId: B }).id;
  const H = store.createPage({ title: 'H', databaseId: 'db' }).id;
  const R = store.createPage({ title: 'R', parentId: H, rowOf: 'db' }).id;
  const T = store.createPage({ title: 'T', templateOf: 'db' }).id;
  const ids: Record<string, string> = { A, B, C, H, R, T };
  const nameOf = (id: string) => Object.keys(ids).find((name) => ids[name] === id) ?? id;
  const trashSteps = (steps: string[][]) => {
    for (const step of steps) {
      clock += 60_000;
      store.deletePages(step.map((name) => ids[name]!));
    }
  };
  const inTrash = () =>
    store
      .trash()
      .map((page) => nameOf(page.id))
      .sort();
  return { store, ids, nameOf, trashSteps, inTrash };
}

describe('restoring from Trash', () => {
  it.each([
    { trashed: [['A']], restore: 'A', back: ['A', 'B', 'C'], parent: null },
    { trashed: [['C']], restore: 'C', back: ['C'], parent: 'B' },
    // A child trashed a minute before its parent was a separate action: it stays.
    { trashed: [['C'], ['A']], restore: 'A', back: ['A', 'B'], parent: null },
    // The parent is still in Trash, so the page comes back where it can be reached.
    { trashed: [['C'], ['A']], restore: 'C', back: ['C'], parent: null },
    { trashed: [['B'], ['A']], restore: 'B', back: ['B', 'C'], parent: null },
    // Restoring a page below the top of its deletion brings its own part of the subtree.
    { trashed: [['A']], restore: 'B', back: ['B', 'C'], parent: null },
    // A database host brings back its rows and its parentless templates.
    { trashed: [['H']], restore: 'H', back: ['H', 'R', 'T'], parent: null },
  ])('trashing $trashed and restoring $restore brings back $back', ({ trashed, restore, back, parent }) => {
    const { store, ids, trashSteps, inTrash, nameOf } = fixture();
    trashSteps(trashed);
    const before = inTrash();
    let notified = 0;
    store.subscribe(() => (notified += 1));
    const restored = store.restoreFromTrash(ids[restore]!);
    expect(restored.map(nameOf).sort()).toEqual(back);
    expect(inTrash()).toEqual(before.filter((name) => !back.includes(name)));
    expect(store.getPage(ids[restore]!)?.parentId).toBe(parent === null ? null : ids[parent]);
    // Restoring and moving to the top level are one change.
    expect(notified).toBe(1);
  });

  it('moves a page whose parent is gone to the top level, but leaves a row under its host', () => {
    const { store, ids, trashSteps } = fixture();
    const orphan = store.createPage({ title: 'Orphan', parentId: 'gone' }).id;
    store.deletePages([orphan]);
    store.restoreFromTrash(orphan);
    expect(store.getPage(orphan)).toMatchObject({ deletedAt: null, parentId: null });

    trashSteps([['R'], ['H']]);
    store.restoreFromTrash(ids.R!);
    expect(store.getPage(ids.R!)).toMatchObject({ deletedAt: null, parentId: ids.H });
  });

  it('does nothing for a page that is not in Trash', () => {
    const { store, ids } = fixture();
    expect(store.restoreFromTrash(ids.B!)).toEqual([]);
    expect(store.getPage(ids.B!)?.parentId).toBe(ids.A);
  });
});

describe('the Trash list', () => {
  it.each([
    { trashed: [['A']], tops: ['A'] },
    { trashed: [['C'], ['A']], tops: ['A', 'C'] },
    { trashed: [['H']], tops: ['H'] },
    { trashed: [['R'], ['H']], tops: ['H', 'R'] },
  ])('after trashing $trashed lists the tops $tops', ({ trashed, tops }) => {
    const { store, trashSteps, nameOf } = fixture();
    trashSteps(trashed);
    expect(
      trashTops(store.trash(), store.getPage)
        .map((page) => nameOf(page.id))
        .sort(),
    ).toEqual(tops);
  });

  it('filters by the trimmed query in the title or "Untitled", ignoring case', () => {
    const { store } = fixture();
    const untitled = store.createPage({});
    const pages = store.allPages();
    expect(filterTrash(pages, '  h ').map((page) => page.title)).toEqual(['H']);
    expect(filterTrash(pages, 'UNTIT')).toEqual([untitled]);
    expect(filterTrash(pages, '')).toHaveLength(pages.length);
  });
});
