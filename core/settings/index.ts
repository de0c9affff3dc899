import { isApplePlatform, shortcutLabel as labelOf, sidebarOpenHint as hintOf } from './shortcutLabel';

export * from './Settings';
export { themeFor, ThemeController, type Theme, type ThemeEnvironment } from './theme';
export { isApplePlatform, splitCombination } from './shortcutLabel';
export { RESERVED_SHORTCUTS, shortcutRefusal, withShortcut, withoutShortcut } from './recordShortcut';
export { shortcutReference, type ReferenceGroup, type ReferenceRow } from './shortcutReference';
export { localeSetting, weekStartDay, regionLabel, formatExample } from './locale';
export {
  SHORTCUTS,
  effectiveShortcut,
  combinationOf,
  shortcutFor,
  type ShortcutId,
  type ShortcutDef,
  type KeyPress,
  type FocusState,
} from './shortcuts';

/** Whether this interface runs on an Apple platform. */
export const APPLE = typeof navigator !== 'undefined' && isApplePlatform(navigator.platform);

/** The display form of a shortcut combination on this platform. */
export function shortcutLabel(combination: string): string {
  return labelOf(combination, APPLE);
}

/** The fixed hint of the top bar's sidebar-open button. */
export function sidebarOpenHint(): string {
  return hintOf(APPLE);
}
