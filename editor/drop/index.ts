export { ColumnDrop, columnDropKey } from './ColumnDrop';
export { normalizeColumns } from './normalizeColumns';
export { dropBeside, dropTargetAt, sideAt, columnBlocks, type DropSide, type BlockBox } from './sideDrop';
