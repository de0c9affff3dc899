export { looksLikeMarkdown } from './looksLikeMarkdown';
export { cleanHtml } from './cleanHtml';
export { markdownToHtml } from './markdownToHtml';
export { PasteHandling, type EmbedMatch, type PasteOptions } from './PasteHandling';
export { mediaKind } from './fileBlocks';
