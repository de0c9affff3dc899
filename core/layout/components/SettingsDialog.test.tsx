// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { AppContext } from '../../app/components/AppContext';
import type { AppController } from '../../app/AppController';
import { DialogStore, ServicesContext, type Services } from '../../services';
import { SettingsStore, type Settings } from '../../settings';
import type { PageRecord } from '../../workspace';
import { SettingsDialog } from './SettingsDialog';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root | null = null;
afterEach(() => {
  act(() => root?.unmount());
  root = null;
  document.body.innerHTML = '';
});

const page = (id: string, title: string, favorite = false) => ({ id, title, favorite }) as PageRecord;
const TOP = [page('p1', 'Getting started'), page('p2', ''), page('p3', 'Notes', true)];
const FAVORITES = [page('f1', 'Reading list', true), page('p3', 'Notes', true)];

function open(section: string | undefined, initial: Partial<Settings> = {}) {
  const settings = new SettingsStore(null);
  settings.update(initial);
  const store = { children: () => TOP, favorites: () => FAVORITES, subscribe: () => () => {}, getVersion: () => 0 };
  const dialogs = new DialogStore();
  dialogs.open({ kind: 'settings', section });
  const services = { settings, dialogs } as unknown as Services;
  const host = document.body.appendChild(document.createElement('div'));
  root = createRoot(host);
  act(() =>
    root!.render(
      <ServicesContext.Provider value={services}>
        <AppContext.Provider value={{ store } as unknown as AppController}>
          <SettingsDialog request={{ kind: 'settings', section }} />
        </AppContext.Provider>
      </ServicesContext.Provider>,
    ),
  );
  return { settings, dialogs };
}

const control = <T extends HTMLElement>(label: string) => {
  const found = document.querySelector<T>(`[aria-label="${label}"]`);
  if (!found) throw new Error(`no control “${label}”`);
  return found;
};

function choose(label: string, value: string) {
  const select = control<HTMLSelectElement>(label);
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

const selectedTab = () => document.querySelector('[role="tab"][aria-selected="true"]')?.textContent;

describe('each section writes its controls to the settings', () => {
  it.each<[string, string, string, Partial<Settings>]>([
    ['appearance', 'Theme', 'dark', { theme: 'dark' }],
    ['appearance', 'Theme', 'system', { theme: 'system' }],
    ['appearance', 'Font for new pages', 'serif', { defaultFont: 'serif' }],
    ['startup', 'When the app opens, show', 'home', { startup: 'home' }],
    ['region', 'Date and number format', 'de-DE', { locale: 'de-DE' }],
    ['region', 'Date and number format', '', { locale: '' }],
    ['region', 'First day of the week', 'monday', { weekStart: 'monday' }],
  ])('%s: %s = “%s”', (section, label, value, expected) => {
    const { settings } = open(section, { theme: 'light', locale: 'en-GB' });
    choose(label, value);
    expect(settings.get()).toMatchObject(expected);
  });

  it('switches the intro and shows its sound switch only while it is on', () => {
    const { settings } = open('startup');
    act(() => control('Intro sound').click());
    expect(settings.get().introSound).toBe(false);
    act(() => control('Play intro on launch').click());
    expect(settings.get().intro).toBe(false);
    expect(document.querySelector('[aria-label="Intro sound"]')).toBeNull();
  });
});

describe('the start page', () => {
  it('takes the first top-level page when none is chosen, and lists favourites then top-level pages once', () => {
    const { settings } = open('startup');
    choose('When the app opens, show', 'page');
    expect(settings.get()).toMatchObject({ startup: 'page', startupPage: 'p1' });
    const options = [...control<HTMLSelectElement>('Page').options].map((option) => option.textContent);
    expect(options).toEqual(['Reading list', 'Notes', 'Getting started', 'Untitled']);
    choose('Page', 'f1');
    expect(settings.get().startupPage).toBe('f1');
  });

  it('keeps the chosen start page when switching back to a specific page', () => {
    const { settings } = open('startup', { startup: 'home', startupPage: 'p3' });
    choose('When the app opens, show', 'page');
    expect(settings.get()).toMatchObject({ startup: 'page', startupPage: 'p3' });
  });
});

describe('the section list', () => {
  it.each([
    [undefined, 'Appearance'],
    ['account', 'Appearance'],
    ['nonsense', 'Appearance'],
    ['region', 'Language & region'],
  ])('opens on the requested section: %s', (section, title) => {
    open(section);
    expect(selectedTab()).toBe(title);
    expect(document.querySelector('.settings-section-title')?.textContent).toBe(title);
  });

  it('moves with the arrow keys and Home, and keeps a single Tab stop', () => {
    open('appearance');
    const press = (key: string) =>
      act(() => document.activeElement!.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true })));
    act(() => control('Settings sections').querySelector<HTMLElement>('[aria-selected="true"]')!.focus());
    press('ArrowDown');
    expect(selectedTab()).toBe('Start-up');
    expect(document.activeElement?.textContent).toBe('Start-up');
    press('ArrowDown');
    expect(selectedTab()).toBe('Language & region');
    press('ArrowDown');
    expect(selectedTab()).toBe('Keyboard shortcuts');
    press('ArrowUp');
    expect(selectedTab()).toBe('Language & region');
    press('Home');
    expect(selectedTab()).toBe('Appearance');
    expect([...document.querySelectorAll('[role="tab"]')].filter((tab) => tab.getAttribute('tabindex') === '0')).toHaveLength(1);
  });
});

it('shows the theme shortcut as the user has it and an example in the chosen format', () => {
  open('appearance', { keymap: { toggleTheme: 'Mod+Alt+J' } });
  expect(document.body.textContent).toMatch(/Shortcut: (Ctrl|⌘) (Alt|⌥) J/);
  act(() => root?.unmount());
  open('region', { locale: 'de-DE' });
  const select = control<HTMLSelectElement>('Date and number format');
  expect(select.selectedOptions[0]?.textContent).toBe('Deutschland (de-DE)');
  expect(document.body.textContent).toContain('Example: Sa., 14. März 2026 um 15:30 · 1.234,5');
});

describe('recording a shortcut', () => {
  const button = (label: string) => document.querySelector<HTMLButtonElement>(`button[aria-label^="${label}: "]`)!;
  const press = (init: KeyboardEventInit) =>
    act(() => document.activeElement!.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init })));
  const record = (label: string) =>
    act(() => {
      button(label).focus();
      button(label).click();
    });
  const errorLine = () => document.querySelector('.settings-error')?.textContent;

  it('refuses another action’s shortcut, keeps recording past a lone modifier, and stores a free one', () => {
    const { settings } = open('shortcuts');
    record('Quick find');
    expect(button('Quick find').textContent).toBe('Press keys…');
    press({ key: 'k', code: 'KeyK', ctrlKey: true });
    expect(errorLine()).toBe('Ctrl K is already “Search”.');
    press({ key: 'L', code: 'KeyL', shiftKey: true });
    expect(errorLine()).toBe('Shortcuts need Ctrl/⌘ or Alt, so they don’t get in the way of typing.');
    press({ key: 'Control', code: 'ControlLeft', ctrlKey: true });
    expect(button('Quick find').textContent).toBe('Press keys…');
    expect(settings.get().keymap).toEqual({});
    press({ key: 'j', code: 'KeyJ', ctrlKey: true, altKey: true });
    expect(settings.get().keymap).toEqual({ quickFind: 'Mod+Alt+J' });
    expect(button('Quick find').textContent).toBe('Ctrl Alt J');
    expect(button('Quick find').getAttribute('aria-label')).toBe('Quick find: Ctrl Alt J. Press to change.');

    act(() => control('Reset Quick find to Ctrl P').click());
    expect(settings.get().keymap).toEqual({});
    expect(document.querySelector('[aria-label^="Reset "]')).toBeNull();
  });

  it('stops on Escape without closing the dialog or storing anything', () => {
    const { settings, dialogs } = open('shortcuts');
    record('Search');
    press({ key: 'Escape', code: 'Escape' });
    expect(button('Search').textContent).toBe('Ctrl K');
    expect(dialogs.get()).not.toBeNull();
    expect(settings.get().keymap).toEqual({});
  });
});
