import { splitCombination } from './shortcutLabel';
import { effectiveShortcut, SHORTCUTS, type ShortcutId } from './shortcuts';

/** Combinations the editor or the browser keeps for itself, which no action can take. */
export const RESERVED_SHORTCUTS: ReadonlySet<string> = new Set([
  'Mod+B',
  'Mod+I',
  'Mod+U',
  'Mod+E',
  'Mod+Z',
  'Mod+Shift+Z',
  'Mod+C',
  'Mod+V',
  'Mod+X',
  'Mod+A',
  'Mod+D',
  'Mod+/',
  'Mod+S',
  'Mod+W',
  'Mod+T',
  'Mod+Q',
  'Mod+R',
]);

/**
 * Why a newly pressed combination cannot be given to an action, or null when it can: it
 * needs a modifier that typing does not use, must not be reserved, and must not be another
 * action's. `display` gives the combination's display form.
 */
export function shortcutRefusal(
  id: ShortcutId,
  combination: string,
  keymap: Readonly<Record<string, string>>,
  display: (combination: string) => string,
): string | null {
  const modifiers = splitCombination(combination).slice(0, -1);
  if (!modifiers.some((part) => part === 'Mod' || part === 'Alt' || part === 'Ctrl')) {
    return 'Shortcuts need Ctrl/⌘ or Alt, so they don’t get in the way of typing.';
  }
  if (RESERVED_SHORTCUTS.has(combination)) return `${display(combination)} is used by the editor or browser.`;
  const taken = SHORTCUTS.find((def) => def.id !== id && effectiveShortcut(def.id, keymap) === combination);
  if (taken) return `${display(combination)} is already “${taken.label}”.`;
  return null;
}

/** The keymap with an action's own combination set. */
export function withShortcut(keymap: Readonly<Record<string, string>>, id: ShortcutId, combination: string): Readonly<Record<string, string>> {
  return { ...keymap, [id]: combination };
}

/** The keymap with an action back on its default. */
export function withoutShortcut(keymap: Readonly<Record<string, string>>, id: ShortcutId): Readonly<Record<string, string>> {
  const { [id]: _removed, ...rest } = keymap;
  return rest;
}
