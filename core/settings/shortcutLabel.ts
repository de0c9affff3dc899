/** Whether a browser platform string names an Apple platform, where "Mod" is Command. */
export function isApplePlatform(platform: string): boolean {
  return /Mac|iPhone|iPad/.test(platform);
}

const APPLE_PARTS: Readonly<Record<string, string>> = { Mod: '⌘', Shift: '⇧', Alt: '⌥', Backspace: '⌫' };
const OTHER_PARTS: Readonly<Record<string, string>> = { Mod: 'Ctrl', Shift: 'Shift', Alt: 'Alt', Backspace: '⌫' };

/** The display form of a combination such as "Mod+Shift+K": each part mapped, joined by spaces. */
export function shortcutLabel(combination: string, apple: boolean): string {
  const names = apple ? APPLE_PARTS : OTHER_PARTS;
  return splitCombination(combination)
    .map((part) => names[part] ?? part)
    .join(' ');
}

/** The parts of a combination; a "+" key at the end ("Mod++") stays a part of its own. */
export function splitCombination(combination: string): string[] {
  if (!combination.endsWith('+')) return combination.split('+');
  const parts = combination.slice(0, -1).split('+');
  parts[parts.length - 1] = '+';
  return parts;
}

/** The fixed text of the top bar's sidebar-open hint. */
export function sidebarOpenHint(apple: boolean): string {
  return `${apple ? '⌘' : 'Ctrl+'}\\`;
}
