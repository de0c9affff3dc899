export { appendBlocks } from './appendBlocks';
export { blockTexts, plainText } from './blockTexts';
export { extractReferences, type References } from './extractReferences';
export { elementToBlock, fragmentToBlocks } from './fragmentToBlocks';
export { stripIds } from './stripIds';
export type { Block, BlockMark, BlockText } from './blockJson';
