export { appendBlocks } from './appendBlocks';
export { blockTexts, plainText } from './blockTexts';
export { extractReferences, type References } from './extractReferences';
export { elementToBlock, fragmentToBlocks } from './fragmentToBlocks';
export { stripIds } from './stripIds';
export { isRecord, type Block, type BlockMark, type BlockText } from './blockJson';
