import { describe, expect, it } from 'vitest';
import { shortcutRefusal, withoutShortcut, withShortcut } from './recordShortcut';
import { shortcutReference } from './shortcutReference';
import { shortcutLabel } from './shortcutLabel';
import type { ShortcutId } from './shortcuts';

const display = (combination: string) => shortcutLabel(combination, false);

describe('a newly recorded shortcut', () => {
  it.each<[string, ShortcutId, string, Record<string, string>, string | null]>([
    ['another action’s default', 'quickFind', 'Mod+K', {}, 'Ctrl K is already “Search”.'],
    ['another action’s own entry', 'search', 'Alt+J', { newPage: 'Alt+J' }, 'Alt J is already “New page”.'],
    ['a default another action gave up', 'quickFind', 'Mod+K', { search: 'Mod+J' }, null],
    ['no modifier', 'search', 'Shift+L', {}, 'Shortcuts need Ctrl/⌘ or Alt, so they don’t get in the way of typing.'],
    ['a bare key', 'search', 'F', {}, 'Shortcuts need Ctrl/⌘ or Alt, so they don’t get in the way of typing.'],
    ['a reserved one', 'search', 'Mod+Shift+Z', {}, 'Ctrl Shift Z is used by the editor or browser.'],
    ['reserved Mod+/', 'shortcuts', 'Mod+/', {}, 'Ctrl / is used by the editor or browser.'],
    ['its own current one', 'search', 'Mod+K', {}, null],
    ['a free one with Alt', 'trash', 'Alt+Backspace', {}, null],
    ['Control on an Apple keyboard', 'search', 'Ctrl+J', {}, null],
  ])('%s', (_name, id, combination, keymap, expected) => {
    expect(shortcutRefusal(id, combination, keymap, display)).toBe(expected);
  });

  it('is set and reset without touching the other entries', () => {
    const keymap = withShortcut({ search: 'Mod+J' }, 'quickFind', 'Alt+P');
    expect(keymap).toEqual({ search: 'Mod+J', quickFind: 'Alt+P' });
    expect(withoutShortcut(keymap, 'search')).toEqual({ quickFind: 'Alt+P' });
  });
});

it('lists the shortcuts as the user has them, then the editor’s keys, in the platform’s words', () => {
  const groups = shortcutReference({ toggleTheme: 'Mod+Alt+J' }, true);
  expect(groups.map((group) => group.title)).toEqual(['General', 'Text', 'Blocks', 'Markdown']);
  expect(groups[0]?.rows).toContainEqual({ keys: '⌘ ⌥ J', description: 'Toggle dark mode' });
  expect(groups[0]?.rows).toContainEqual({ keys: '⌘ ⇧ ⌫', description: 'Open trash' });
  expect(groups[1]?.rows).toContainEqual({ keys: '⌘ Z  /  ⌘ ⇧ Z', description: 'Undo / redo' });
  expect(shortcutReference({}, false)[2]?.rows).toContainEqual({ keys: 'Ctrl Alt 1 / 2 / 3', description: 'Turn into heading 1 / 2 / 3' });
});
