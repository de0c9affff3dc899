/** The smallest and largest height of an embed and width of a picture, in pixels. */
export const BLOCK_SIZE_RANGE = { min: 120, max: 1200 } as const;

/** A stored size kept inside the range, whole; null when there is none. */
export function clampBlockSize(value: unknown): number | null {
  const size = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  if (!Number.isFinite(size)) return null;
  return Math.round(Math.min(BLOCK_SIZE_RANGE.max, Math.max(BLOCK_SIZE_RANGE.min, size)));
}
