export { looksLikeMarkdown } from './looksLikeMarkdown';
export { cleanHtml } from './cleanHtml';
export { markdownToHtml } from './markdownToHtml';
export { PasteHandling } from './PasteHandling';
export { mediaKind } from './fileBlocks';
