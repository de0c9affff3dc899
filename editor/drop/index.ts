export { ColumnDrop, columnDropKey } from './ColumnDrop';
export { startBlockDrag, endBlockDrag } from './blockDrag';
export { normalizeColumns } from './normalizeColumns';
export { dropBeside, dropTargetAt, sideAt, columnBlocks, type DropSide, type BlockBox } from './sideDrop';
