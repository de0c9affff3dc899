import { describe, expect, it } from 'vitest';
import { mapFrom } from '../testing/mapFixtures';
import { outlineCommand, runOutlineCommand, type OutlineCommand } from './outlineKeys';

const press = (key: string, extra: Partial<{ altKey: boolean; shiftKey: boolean; mod: boolean }> = {}) => ({
  key,
  altKey: false,
  shiftKey: false,
  mod: false,
  ...extra,
});

describe('outline keys', () => {
  it.each([
    [press('ArrowUp'), 'up', 'up'],
    [press('ArrowDown', { altKey: true }), 'moveDown', null],
    [press('Enter'), 'enter', null],
    [press('Enter', { mod: true }), 'open', null],
    [press('Tab', { shiftKey: true }), 'outdent', null],
    [press('.', { mod: true }), 'toggle', 'toggle'],
    [press('a'), null, null],
  ])('%j → %s (read-only: %s)', (key, editable, readOnly) => {
    expect(outlineCommand(key, { readOnly: false, empty: false })).toBe(editable);
    expect(outlineCommand(key, { readOnly: true, empty: false })).toBe(readOnly);
  });

  it('takes Backspace only in an empty title', () => {
    expect(outlineCommand(press('Backspace'), { readOnly: false, empty: true })).toBe('deleteEmpty');
    expect(outlineCommand(press('Backspace'), { readOnly: false, empty: false })).toBeNull();
  });
});

describe('outline commands', () => {
  const setup = () => {
    const map = mapFrom('Root\n  Soil\n    Clay\n  Water');
    const run = (command: OutlineCommand, title: string) =>
      runOutlineCommand(command, map.id(title), {
        store: map.store,
        visible: map.store.ordered({ visibleOnly: true }).map((node) => node.id),
        openNotes: () => {},
        toggleCollapse: (id) => map.store.updateNode(id, { collapsed: !map.store.node(id)!.collapsed }),
      });
    const children = (title: string) => map.store.childrenOf(map.id(title)).map((node) => node.title);
    return { ...map, run, children };
  };

  it('Enter gives an expanded idea with children a new first child, a collapsed one a sibling after it', () => {
    const { store, id, run, children } = setup();
    const first = run('enter', 'Soil')!;
    expect(store.parentOf(first)).toBe(id('Soil'));
    expect(children('Soil')).toEqual(['', 'Clay']);
    store.updateNode(id('Soil'), { collapsed: true });
    const sibling = run('enter', 'Soil')!;
    expect(store.parentOf(sibling)).toBe(id('Root'));
    expect(children('Root')).toEqual(['Soil', '', 'Water']);
  });

  it('indents, outdents and reorders, keeping the focus on the idea', () => {
    const { store, id, run, children } = setup();
    expect(run('indent', 'Water')).toBe(id('Water'));
    expect(children('Soil')).toEqual(['Clay', 'Water']);
    run('moveUp', 'Water');
    expect(children('Soil')).toEqual(['Water', 'Clay']);
    run('outdent', 'Water');
    expect(store.parentOf(id('Water'))).toBe(id('Root'));
  });

  it('Backspace in an empty title lifts the idea’s children and focuses the one before; never the central idea', () => {
    const { store, id, run, children } = setup();
    expect(run('deleteEmpty', 'Soil')).toBe(id('Root'));
    expect(children('Root')).toEqual(['Clay', 'Water']);
    expect(run('deleteEmpty', 'Root')).toBeNull();
    expect(store.node(id('Root'))).toBeDefined();
  });

  it('moves between visible ideas only', () => {
    const { id, run, store } = setup();
    store.updateNode(id('Soil'), { collapsed: true });
    expect(run('down', 'Soil')).toBe(id('Water'));
    expect(run('up', 'Root')).toBeNull();
  });
});
