import type { DiffLine } from './diffLines';
import type { VersionReason } from './versions';

/** The label of each reason a version was taken for. */
export const REASON_LABELS: Readonly<Record<VersionReason, string>> = {
  first: 'Opened',
  edit: 'Edited',
  close: 'Edited',
  restore: 'Before a restore',
};

/** The toolbar text of a comparison: how many lines differ from now, or "Same as now". */
export function differenceSummary(diff: readonly DiffLine[], unit: 'block' | 'line' = 'block'): string {
  const count = diff.filter((line) => line.op !== 'same').length;
  if (count === 0) return 'Same as now';
  return `${count} ${unit}${count === 1 ? '' : 's'} ${count === 1 ? 'differs' : 'differ'} from now`;
}
