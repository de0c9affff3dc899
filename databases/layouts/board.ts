import type { Group } from '../query';
import type { RowRecord } from '../values';

/** A board column within one lane: its group and the rows it holds there. */
export interface BoardColumn {
  readonly group: Group;
  readonly rows: readonly RowRecord[];
}

/** A horizontal lane of a board: a sub-group (null key without sub-grouping) and its columns. */
export interface BoardLane {
  readonly key: string | null;
  readonly label: string;
  readonly color?: string;
  readonly columns: readonly BoardColumn[];
}

/** A board: its lanes of columns, and the hidden groups listed after them. */
export interface BoardLayout {
  readonly lanes: readonly BoardLane[];
  readonly hidden: readonly Group[];
}

/**
 * The board of a query's groups: visible groups as columns in group order; with sub-groups, one
 * lane per visible sub-group in the order first met going through the columns.
 */
export function boardLayout(groups: readonly Group[]): BoardLayout {
  const visible = groups.filter((g) => !g.hidden);
  const hidden = groups.filter((g) => g.hidden);
  if (!visible.some((g) => g.subgroups)) {
    return { lanes: [{ key: null, label: '', columns: visible.map((group) => ({ group, rows: group.rows })) }], hidden };
  }
  const lanes = new Map<string, Group>();
  for (const g of visible) for (const s of g.subgroups ?? []) if (!s.hidden && !lanes.has(s.key)) lanes.set(s.key, s);
  return {
    lanes: [...lanes.values()].map((lane) => ({
      key: lane.key,
      label: lane.label,
      ...(lane.color === undefined ? {} : { color: lane.color }),
      columns: visible.map((group) => ({ group, rows: group.subgroups?.find((s) => s.key === lane.key)?.rows ?? [] })),
    })),
    hidden,
  };
}

/** The stored group order after a column heading is dropped on another: every key, the dragged one before the target. */
export function columnOrderAfterDrop(keys: readonly string[], dragged: string, target: string): string[] {
  const rest = keys.filter((k) => k !== dragged);
  if (dragged === target || !keys.includes(dragged)) return [...keys];
  const at = rest.indexOf(target);
  return at < 0 ? [...rest, dragged] : [...rest.slice(0, at), dragged, ...rest.slice(at)];
}

/** Where a dropped row goes: into a group (and lane), next to a neighbour when the order is manual. */
export interface RowDropTarget {
  readonly groupKey: string;
  readonly subGroupKey: string | null;
  readonly beforeId?: string;
  readonly afterId?: string;
}

/** A row dropped on a card: before it over its upper half, else after it, in the card's group and lane. */
export function cardDropTarget(column: BoardColumn, lane: BoardLane, cardId: string, upperHalf: boolean): RowDropTarget {
  const place = upperHalf ? { beforeId: cardId } : { afterId: cardId };
  return { groupKey: column.group.key, subGroupKey: lane.key, ...place };
}

/** A row dropped on a column, not on a card: after the column's last card. */
export function columnDropTarget(column: BoardColumn, lane: BoardLane): RowDropTarget {
  const last = column.rows.at(-1);
  return { groupKey: column.group.key, subGroupKey: lane.key, ...(last ? { afterId: last.id } : {}) };
}

/** The groups a card's "Move to" menu offers: the other visible groups. */
export function moveToGroups(groups: readonly Group[], currentKey: string): Group[] {
  return groups.filter((g) => !g.hidden && g.key !== currentKey);
}
