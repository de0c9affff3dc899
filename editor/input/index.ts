export { EditingInputRules, BLOCK_PATTERNS, INLINE_PATTERNS, RULE_OWNERS } from './inputRules';
export { EditingKeys } from './editingKeys';
export { BlockRangeSelect } from './BlockRangeSelect';
export { applyColor, applyLastColor, type UsedColor } from './lastColor';
export { exitToggle } from './toggleKeys';
export { EDITOR_SHORTCUT_HELP, type ShortcutHelpLine, type ShortcutHelpSection } from './shortcutHelp';
