import { describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { WorkspaceStore } from '../workspace';
import { includesRow, moveDestinations, movePagesTo, movePlaceholder, TOP_LEVEL } from './moveTargets';

function workspace() {
  const store = new WorkspaceStore(new Y.Doc());
  let clock = 1;
  store.now = () => (clock += 1);
  const page = (title: string, extra: Parameters<WorkspaceStore['createPage']>[0] = {}) =>
    store.createPage({ title, ...extra }).id;
  const Moved = page('Moved');
  const Below = page('Below', { parentId: Moved });
  const Notes = page('Notes');
  const Deep = page('Deep', { parentId: Notes });
  const Host = page('Host', { databaseId: 'db' });
  const Row = page('Row', { parentId: Host, rowOf: 'db' });
  const Locked = page('Locked');
  store.updatePage(Locked, { locked: true }, { touch: false });
  const search = (query: string) => store.allPages().filter((p) => p.title.toLowerCase().includes(query));
  return { store, search, ids: { Moved, Below, Notes, Deep, Host, Row, Locked } };
}

describe('the Move dialog', () => {
  it('offers the top level first, then pages that can take the move, with their paths', () => {
    const { store, search, ids } = workspace();
    const offered = moveDestinations({ store, search }, [ids.Moved], '');
    expect(offered.map((d) => [d.title, d.path])).toEqual([
      [TOP_LEVEL, ''],
      ['Deep', 'Notes'],
      ['Notes', ''],
    ]);
    expect(moveDestinations({ store, search }, [ids.Moved], ' e ').map((d) => d.title)).toEqual([
      TOP_LEVEL,
      'Notes',
      'Deep',
    ]);
  });

  it('explains rows, names what moves and moves every page last under the destination', () => {
    const { store, ids } = workspace();
    expect(includesRow(store, [ids.Notes, ids.Row])).toBe(true);
    expect(movePlaceholder(store, [ids.Moved])).toBe('Move “Moved” to…');
    expect(movePlaceholder(store, [ids.Moved, ids.Notes])).toBe('Move 2 pages to…');
    const message = movePagesTo(store, [ids.Moved, ids.Locked], { id: ids.Notes, title: 'Notes', icon: null, path: '' });
    expect(message).toBe('Moved to Notes');
    expect(store.children(ids.Notes).map((p) => p.title)).toEqual(['Deep', 'Moved', 'Locked']);
  });
});
