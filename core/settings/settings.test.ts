import { describe, expect, it, vi } from 'vitest';
import { DEFAULT_SETTINGS, SETTINGS_KEY, SettingsStore, loadSettings, type SettingsStorage } from './Settings';
import { ThemeController, themeFor } from './theme';
import { weekStartDay } from './locale';
import { shortcutLabel, splitCombination } from './shortcutLabel';

function memoryStorage(initial?: string): SettingsStorage & { text: string | null } {
  const storage = {
    text: initial ?? null,
    getItem: () => storage.text,
    setItem: (_key: string, value: string) => {
      storage.text = value;
    },
  };
  return storage;
}

describe('loading the settings', () => {
  it.each([
    ['missing', null, DEFAULT_SETTINGS],
    ['unreadable', '{not json', DEFAULT_SETTINGS],
    ['not a record', '[1,2]', DEFAULT_SETTINGS],
    ['older, without keymap', '{"theme":"dark"}', { ...DEFAULT_SETTINGS, theme: 'dark', keymap: {} }],
    [
      'nested records taken whole',
      '{"keymap":{"search":"Mod+J"},"expanded":{"p":true}}',
      { ...DEFAULT_SETTINGS, keymap: { search: 'Mod+J' }, expanded: { p: true } },
    ],
  ])('%s', (_name, text, expected) => {
    expect(loadSettings(memoryStorage(text ?? undefined))).toEqual(expected);
  });

  it.each([
    ['expanded null', '{"expanded":null,"name":"Ada"}', { name: 'Ada' }],
    ['keymap null', '{"keymap":null}', {}],
    ['unknown theme', '{"theme":"purple","intro":false}', { intro: false }],
    ['width as text', '{"sidebarWidth":"wide"}', {}],
    ['width out of range', '{"sidebarWidth":9000}', {}],
    ['width in range', '{"sidebarWidth":320}', { sidebarWidth: 320 }],
    ['bad entries dropped alone', '{"expanded":{"a":true,"b":"yes"},"keymap":{"search":7,"x":"Mod+X"}}', { expanded: { a: true }, keymap: { x: 'Mod+X' } }],
    ['array for a record', '{"dbViews":["v"]}', {}],
    ['ids may be null, not numbers', '{"lastPage":null,"startupPage":5}', {}],
    ['locale the platform rejects', '{"locale":"not a locale!"}', {}],
    ['offered locale', '{"locale":"de-DE"}', { locale: 'de-DE' }],
    ['fractional keep', '{"backupKeep":2.5,"lastBackupAt":"yesterday"}', {}],
    ['unknown keys dropped', '{"colour":"red","startup":"home"}', { startup: 'home' }],
  ])('decodes key by key: %s', (_name, text, changed) => {
    expect(loadSettings(memoryStorage(text))).toEqual({ ...DEFAULT_SETTINGS, ...changed });
  });

  it('falls back to the defaults when storage cannot be read', () => {
    const storage = {
      getItem: () => {
        throw new Error('denied');
      },
      setItem: () => {},
    };
    expect(loadSettings(storage)).toBe(DEFAULT_SETTINGS);
  });
});

describe('SettingsStore', () => {
  it('merges top-level keys, stores the whole record and notifies once per change', () => {
    const storage = memoryStorage('{"name":"Ada"}');
    const store = new SettingsStore(storage);
    const listener = vi.fn();
    store.subscribe(listener);
    store.update({ keymap: { search: 'Mod+J' } });
    store.update({ keymap: { quickFind: 'Mod+O' } });
    expect(store.get()).toMatchObject({ name: 'Ada', keymap: { quickFind: 'Mod+O' } });
    expect(JSON.parse(storage.text ?? '')).toEqual(store.get());
    expect(listener).toHaveBeenCalledTimes(2);
    expect(store.getVersion()).toBe(2);
  });

  it('keeps a change in memory when storing fails', () => {
    const store = new SettingsStore({
      getItem: () => null,
      setItem: () => {
        throw new DOMException('full', 'QuotaExceededError');
      },
    });
    store.update({ sidebarCollapsed: true });
    expect(store.get().sidebarCollapsed).toBe(true);
    expect(SETTINGS_KEY).toBe('workspace-prefs');
  });
});

describe('theme', () => {
  it.each([
    ['system', false, 'light'],
    ['system', true, 'dark'],
    ['light', true, 'light'],
    ['dark', false, 'dark'],
  ] as const)('%s with a dark preference %s shows %s', (setting, dark, shown) => {
    expect(themeFor(setting, dark)).toBe(shown);
  });

  function fakeQuery(matches: boolean) {
    const listeners = new Set<() => void>();
    return {
      matches,
      addEventListener: (_type: string, fn: () => void) => listeners.add(fn),
      removeEventListener: (_type: string, fn: () => void) => listeners.delete(fn),
      flip() {
        this.matches = !this.matches;
        for (const fn of listeners) fn();
      },
    };
  }

  it('follows the platform live, and toggling from "system" pins the opposite', () => {
    const store = new SettingsStore(memoryStorage());
    const root = { dataset: {} as Record<string, string> };
    const query = fakeQuery(false);
    const theme = new ThemeController(store, {
      root: root as unknown as HTMLElement,
      darkQuery: query as unknown as MediaQueryList,
    });
    const stop = theme.start();
    expect(root.dataset.theme).toBe('light');
    query.flip();
    expect(root.dataset.theme).toBe('dark');
    theme.toggle();
    expect(store.get().theme).toBe('light');
    expect(root.dataset.theme).toBe('light');
    query.flip();
    expect(root.dataset.theme).toBe('light');
    stop();
  });
});

describe('weekStartDay', () => {
  it.each([
    ['sunday', '', 'de-DE', 0],
    ['monday', '', 'en-US', 1],
    ['auto', 'en-GB', 'en-US', 1],
    ['auto', 'en-US', 'en-GB', 0],
    ['auto', '', 'de-DE', 1],
    ['auto', '', undefined, 0],
    ['auto', 'not a locale!', 'en-GB', 0],
  ] as const)('%s with locale %j and browser %j gives %i', (weekStart, locale, browser, day) => {
    expect(weekStartDay({ ...DEFAULT_SETTINGS, weekStart, locale }, browser)).toBe(day);
  });
});

describe('shortcutLabel', () => {
  it.each([
    ['Mod+Shift+K', true, '⌘ ⇧ K'],
    ['Mod+Shift+K', false, 'Ctrl Shift K'],
    ['Mod+Alt+Backspace', true, '⌘ ⌥ ⌫'],
    ['Mod+Shift+Backspace', false, 'Ctrl Shift ⌫'],
    ['Mod+\\', false, 'Ctrl \\'],
    ['Ctrl+Mod++', true, 'Ctrl ⌘ +'],
  ] as const)('%s on Apple %s reads %s', (combination, apple, label) => {
    expect(shortcutLabel(combination, apple)).toBe(label);
  });

  it('splits a trailing plus key as a part of its own', () => {
    expect(splitCombination('+')).toEqual(['+']);
  });
});
