import type { Node as PmNode } from '@tiptap/pm/model';

/** One line of a table of contents: a heading or a leveled toggle, where it starts and what it says. */
export interface TocEntry {
  readonly pos: number;
  readonly level: number;
  readonly text: string;
}

/** Every heading and every toggle with a level above 0 of a page body, in document order. */
export function tocEntries(doc: PmNode): readonly TocEntry[] {
  const entries: TocEntry[] = [];
  doc.descendants((node, pos) => {
    if (node.type.name === 'heading') {
      entries.push({ pos, level: Number(node.attrs.level) || 1, text: node.textContent });
      return false;
    }
    if (node.type.name === 'details' && Number(node.attrs.level) > 0) {
      const summary = node.firstChild?.type.name === 'detailsSummary' ? node.firstChild.textContent : '';
      entries.push({ pos, level: Number(node.attrs.level), text: summary });
    }
    // Only blocks hold headings and toggles; text and inline atoms need no visit.
    return !node.isTextblock;
  });
  return entries;
}

/** Whether two tables of contents read the same, whatever their positions, so an edit elsewhere leaves the drawn list alone. */
export function sameEntries(a: readonly TocEntry[], b: readonly TocEntry[]): boolean {
  return a.length === b.length && a.every((entry, i) => entry.level === b[i]!.level && entry.text === b[i]!.text);
}
