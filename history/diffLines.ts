import type { BlockText } from '../core/blocks';

/** One line of a comparison: kept, removed from the old list, or added in the new one. */
export interface DiffLine extends BlockText {
  readonly op: 'same' | 'del' | 'add';
}

/** Above this many line pairs, only the common start and end are matched. */
const TABLE_LIMIT = 4_000_000;

const equal = (a: BlockText, b: BlockText) => a.type === b.type && a.text === b.text;
const as = (op: DiffLine['op']) => (line: BlockText): DiffLine => ({ op, type: line.type, text: line.text });

/**
 * The lines of `old` and `next` compared: a longest common subsequence, or for large inputs
 * the common prefix and suffix around everything removed and then everything added.
 */
export function diffLines(old: readonly BlockText[], next: readonly BlockText[]): DiffLine[] {
  if (old.length * next.length > TABLE_LIMIT) return prefixSuffixDiff(old, next);
  const width = next.length + 1;
  const table = new Uint32Array((old.length + 1) * width);
  for (let i = old.length - 1; i >= 0; i--) {
    for (let j = next.length - 1; j >= 0; j--) {
      table[i * width + j] = equal(old[i]!, next[j]!)
        ? table[(i + 1) * width + j + 1]! + 1
        : Math.max(table[(i + 1) * width + j]!, table[i * width + j + 1]!);
    }
  }
  const lines: DiffLine[] = [];
  let i = 0;
  let j = 0;
  while (i < old.length && j < next.length) {
    if (equal(old[i]!, next[j]!)) {
      lines.push(as('same')(old[i]!));
      i += 1;
      j += 1;
    } else if (table[(i + 1) * width + j]! >= table[i * width + j + 1]!) {
      lines.push(as('del')(old[i++]!));
    } else {
      lines.push(as('add')(next[j++]!));
    }
  }
  return [...lines, ...old.slice(i).map(as('del')), ...next.slice(j).map(as('add'))];
}

function prefixSuffixDiff(old: readonly BlockText[], next: readonly BlockText[]): DiffLine[] {
  const shorter = Math.min(old.length, next.length);
  let prefix = 0;
  while (prefix < shorter && equal(old[prefix]!, next[prefix]!)) prefix += 1;
  // The suffix is looked for only after the prefix, so that no line counts in both.
  let suffix = 0;
  while (suffix < shorter - prefix && equal(old[old.length - 1 - suffix]!, next[next.length - 1 - suffix]!)) suffix += 1;
  return [
    ...old.slice(0, prefix).map(as('same')),
    ...old.slice(prefix, old.length - suffix).map(as('del')),
    ...next.slice(prefix, next.length - suffix).map(as('add')),
    ...old.slice(old.length - suffix).map(as('same')),
  ];
}
