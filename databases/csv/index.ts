export * from './parseCsvRecords';
export * from './inferColumns';
export { MAX_INFERRED_OPTIONS, splitParts } from './ListGuess';
export { isLinkCell, numberShape } from './cellShapes';
export * from './dateOrRange';
export * from './cellConverter';
export * from './csvExportText';
