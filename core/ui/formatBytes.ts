const UNITS = ['B', 'KB', 'MB', 'GB'] as const;

/** A byte count for people ("1.5 KB", "500 B", "15 KB"); "" for zero or no size. */
export function formatBytes(bytes: number | null | undefined): string {
  if (!bytes) return '';
  let value = bytes;
  let unit = 0;
  while (value >= 1024 && unit < UNITS.length - 1) {
    value /= 1024;
    unit += 1;
  }
  const text = value < 10 && unit > 0 ? value.toFixed(1) : String(Math.round(value));
  return `${text} ${UNITS[unit]}`;
}
