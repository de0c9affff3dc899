export { BlockEditor, type BlockEditorProps } from './components/BlockEditor';
export { EditorEventChannel, type EditorEvent } from './EditorEventChannel';
export { editorContext, type EditorContext } from './editorContext';
export { editorExtensions, DEFAULT_PLACEHOLDER, type EditorConfig } from './editorExtensions';
export { flashBlock, FLASH_MS } from './blockFlash';
export { followLink } from './linkClicks';
export { blockSchema, blockSchemaExtensions } from './schema/blockSchema';
export {
  BACKGROUND_SUFFIX,
  COLOR_NAMES,
  PALETTE,
  isColorName,
  paletteCss,
  parseBlockColor,
  type ColorName,
  type PaletteColor,
} from './schema/palette';
export { BLOCK_COLOR_TYPES } from './schema/blockColor';
export { ID_TYPES, assignMissingIds, carriesId, clearIds } from './schema/blockIds';
export { safeMediaSrc, safeUrl } from './schema/safeUrl';
export { MEDIA_KINDS } from './schema/media';
export { renderMath } from './views/mathView';
export { BlockCatalogue, slashItems, type SlashItem, type SlashGroup } from './slash';
export { looksLikeMarkdown } from './paste/looksLikeMarkdown';
export { EDITOR_SHORTCUT_HELP, type ShortcutHelpLine, type ShortcutHelpSection } from './input';
export { recognizeEmbed, type EmbedRecognition } from './embeds';
export { normalizeColumns } from './drop';
export { turnInto, insertBlocks, duplicateBlock, deleteBlock, selectBlock, focusBlock, moveBlock, colorBlock, kindAt, type TurnIntoKind } from './commands';
