import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ToastStore, DialogStore } from '../services';
import { relativeTime } from '../ui/relativeTime';
import { formatBytes } from '../ui/formatBytes';
import { greeting } from './greeting';
import { combinationOf, shortcutFor, type KeyPress } from '../settings';

describe('ToastStore', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('numbers toasts from 1 and removes each after its duration', () => {
    const store = new ToastStore();
    store.show('first');
    store.show('second', 6000);
    expect(store.get().map((t) => [t.id, t.message])).toEqual([
      [1, 'first'],
      [2, 'second'],
    ]);
    vi.advanceTimersByTime(3199);
    expect(store.get()).toHaveLength(2);
    vi.advanceTimersByTime(1);
    expect(store.get().map((t) => t.id)).toEqual([2]);
    vi.advanceTimersByTime(2800);
    expect(store.get()).toEqual([]);
  });

  it('runs an action once and removes its toast at once', () => {
    const store = new ToastStore();
    const run = vi.fn();
    const id = store.show('Moved', 6000, { label: 'Undo', run });
    store.runAction(id);
    store.runAction(id);
    expect(run).toHaveBeenCalledTimes(1);
    expect(store.get()).toEqual([]);
  });
});

describe('DialogStore', () => {
  it('holds one dialog; opening another replaces it; closing empties it', () => {
    const store = new DialogStore();
    const listener = vi.fn();
    store.subscribe(listener);
    store.open({ kind: 'trash' });
    store.open({ kind: 'search', mode: 'quick' });
    expect(store.get()).toEqual({ kind: 'search', mode: 'quick' });
    store.close();
    store.close();
    expect(store.get()).toBeNull();
    expect(listener).toHaveBeenCalledTimes(3);
  });
});

describe('relativeTime', () => {
  const now = new Date(2026, 5, 15, 12, 0, 0).getTime();
  const sec = 1000;
  const hour = 3600 * sec;
  it.each([
    [-5 * sec, 'just now'],
    [44 * sec, 'just now'],
    [45 * sec, '1 minute ago'],
    [89 * sec, '1 minute ago'],
    [90 * sec, '2 minutes ago'],
    [59 * 60 * sec, '59 minutes ago'],
    [60 * 60 * sec, '1 hour ago'],
    [23 * hour, '23 hours ago'],
    [30 * hour, 'Yesterday'],
    [36 * hour, '2 days ago'],
    [6 * 24 * hour, '6 days ago'],
  ])('%i ms ago reads %s', (ago, text) => {
    expect(relativeTime(now - ago, now)).toBe(text);
  });

  it('writes older times as a short date, with the year only when it differs', () => {
    expect(relativeTime(new Date(2026, 2, 9).getTime(), now, 'en-US')).toBe('Mar 9');
    expect(relativeTime(new Date(2025, 2, 9).getTime(), now, 'en-US')).toBe('Mar 9, 2025');
  });
});

describe('formatBytes', () => {
  it.each([
    [0, ''],
    [undefined, ''],
    [500, '500 B'],
    [1023, '1023 B'],
    [1536, '1.5 KB'],
    [15360, '15 KB'],
    [5 * 1024 * 1024, '5.0 MB'],
    [3 * 1024 ** 4, '3072 GB'],
  ])('%s bytes read %j', (bytes, text) => {
    expect(formatBytes(bytes)).toBe(text);
  });
});

describe('greeting', () => {
  it.each([
    [4, 'You', 'Good evening'],
    [5, 'You', 'Good morning'],
    [11, '', 'Good morning'],
    [12, 'Ada', 'Good afternoon, Ada'],
    [18, 'Ada', 'Good evening, Ada'],
  ])('at %i for %j: %s', (hour, name, text) => {
    expect(greeting(hour, name)).toBe(text);
  });
});

describe('global shortcuts', () => {
  const press = (key: string, code: string, mods: Partial<KeyPress> = {}): KeyPress => ({
    key,
    code,
    metaKey: false,
    ctrlKey: false,
    altKey: false,
    shiftKey: false,
    ...mods,
  });

  it.each([
    [press('Meta', 'MetaLeft', { metaKey: true }), true, null],
    [press('k', 'KeyK', { metaKey: true }), true, 'Mod+K'],
    [press('k', 'KeyK', { ctrlKey: true }), true, 'Ctrl+K'],
    [press('k', 'KeyK', { ctrlKey: true }), false, 'Mod+K'],
    [press('κ', 'KeyK', { ctrlKey: true }), false, 'Mod+K'],
    [press('?', 'Slash', { ctrlKey: true, shiftKey: true }), false, 'Mod+Shift+/'],
    [press('\\', 'Backslash', { ctrlKey: true }), false, 'Mod+\\'],
    [press('Backspace', 'Backspace', { metaKey: true, ctrlKey: true, shiftKey: true }), true, 'Mod+Ctrl+Shift+Backspace'],
    [press('é', 'Quote', { altKey: true }), false, 'Alt+É'],
  ])('%j on Apple %s is %s', (event, apple, combination) => {
    expect(combinationOf(event, apple)).toBe(combination);
  });

  const plain = { editable: false, hasSelection: false };
  it.each([
    ['Mod+K', {}, plain, 'search'],
    ['Mod+K', {}, { editable: true, hasSelection: false }, 'search'],
    ['Mod+K', {}, { editable: true, hasSelection: true }, null],
    ['Mod+[', {}, plain, 'back'],
    ['Mod+[', {}, { editable: true, hasSelection: false }, null],
    ['Mod+J', { search: 'Mod+J' }, plain, 'search'],
    ['Mod+K', { search: 'Mod+J' }, plain, null],
    ['Mod+K', { search: 'Mod+J', trash: 'Mod+K' }, plain, 'trash'],
    ['Mod+K', { quickFind: 'Mod+K' }, plain, 'search'],
    ['Mod+Shift+Backspace', {}, plain, 'trash'],
  ])('%s with keymap %j and focus %j runs %s', (combination, keymap, focus, id) => {
    expect(shortcutFor(combination, keymap, focus)).toBe(id);
  });
});
