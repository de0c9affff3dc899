export { EditingInputRules, BLOCK_PATTERNS, INLINE_PATTERNS, RULE_OWNERS } from './inputRules';
export { EditingKeys } from './editingKeys';
export { BlockRangeSelect } from './BlockRangeSelect';
export { applyColor, applyLastColor, type UsedColor } from './lastColor';
export { exitToggle } from './toggleKeys';
