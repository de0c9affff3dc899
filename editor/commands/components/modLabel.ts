import { APPLE } from '../../../core/settings';

/** The modifier as shortcut hints show it: "⌘" on Apple platforms, "Ctrl+" elsewhere. */
export function modLabel(): string {
  return APPLE ? '⌘' : 'Ctrl+';
}
