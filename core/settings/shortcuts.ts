/** The ids of the global shortcut actions. */
export type ShortcutId =
  | 'search'
  | 'quickFind'
  | 'newPage'
  | 'toggleSidebar'
  | 'toggleTheme'
  | 'back'
  | 'forward'
  | 'shortcuts'
  | 'templates'
  | 'trash';

/** One global shortcut: its id, label and default combination. */
export interface ShortcutDef {
  readonly id: ShortcutId;
  readonly label: string;
  readonly default: string;
}

/** The global shortcuts, in matching order. */
export const SHORTCUTS: readonly ShortcutDef[] = Object.freeze([
  { id: 'search', label: 'Search', default: 'Mod+K' },
  { id: 'quickFind', label: 'Quick find', default: 'Mod+P' },
  { id: 'newPage', label: 'New page', default: 'Mod+N' },
  { id: 'toggleSidebar', label: 'Toggle sidebar', default: 'Mod+\\' },
  { id: 'toggleTheme', label: 'Toggle dark mode', default: 'Mod+Shift+L' },
  { id: 'back', label: 'Go back', default: 'Mod+[' },
  { id: 'forward', label: 'Go forward', default: 'Mod+]' },
  { id: 'shortcuts', label: 'Show keyboard shortcuts', default: 'Mod+Shift+/' },
  { id: 'templates', label: 'Open templates', default: 'Mod+Shift+T' },
  { id: 'trash', label: 'Open trash', default: 'Mod+Shift+Backspace' },
] as const);

/** The user's combination for an action, or its default. */
export function effectiveShortcut(id: ShortcutId, keymap: Readonly<Record<string, string>>): string {
  const def = SHORTCUTS.find((entry) => entry.id === id);
  return keymap[id] ?? def?.default ?? '';
}

/** The parts of a key press that make its combination. */
export type KeyPress = Pick<KeyboardEvent, 'key' | 'code' | 'metaKey' | 'ctrlKey' | 'altKey' | 'shiftKey'>;

const MODIFIER_KEYS = new Set(['Meta', 'Control', 'Shift', 'Alt']);
const CODE_KEYS: Readonly<Record<string, string>> = {
  Slash: '/',
  Backslash: '\\',
  BracketLeft: '[',
  BracketRight: ']',
};

/** The combination of a key press ("Mod+Shift+K"), or null for a bare modifier. */
export function combinationOf(press: KeyPress, apple: boolean): string | null {
  if (MODIFIER_KEYS.has(press.key)) return null;
  const parts: string[] = [];
  if (apple ? press.metaKey : press.ctrlKey) parts.push('Mod');
  if (apple && press.ctrlKey) parts.push('Ctrl');
  if (press.altKey) parts.push('Alt');
  if (press.shiftKey) parts.push('Shift');
  parts.push(keyPart(press));
  return parts.join('+');
}

// The physical key where it is unambiguous, so Shift and keyboard layouts do not change
// the letter or bracket a shortcut is written with.
function keyPart(press: KeyPress): string {
  const code = press.code;
  if (/^Key[A-Z]$/.test(code)) return code.slice(3);
  if (/^Digit[0-9]$/.test(code)) return code.slice(5);
  const fixed = CODE_KEYS[code];
  if (fixed) return fixed;
  return press.key.length === 1 ? press.key.toUpperCase() : press.key;
}

/** Where the focus is when a key is pressed. */
export interface FocusState {
  /** Focus is in editable content, a text input or a text area. */
  readonly editable: boolean;
  /** The selection is not empty. */
  readonly hasSelection: boolean;
}

/**
 * The action a press runs, or null: the first action in table order whose combination
 * matches, except that Mod+K with a selection in an editable element, and back or forward
 * inside an editable element, are left to the editor or field.
 */
export function shortcutFor(
  combination: string | null,
  keymap: Readonly<Record<string, string>>,
  focus: FocusState,
): ShortcutId | null {
  if (combination === null) return null;
  const match = SHORTCUTS.find((def) => effectiveShortcut(def.id, keymap) === combination);
  if (!match) return null;
  if (combination === 'Mod+K' && focus.editable && focus.hasSelection) return null;
  if ((match.id === 'back' || match.id === 'forward') && focus.editable) return null;
  return match.id;
}
