import type { DatabaseRecord, ViewRecord } from '../schema';
import type { PropertyRecord } from '../values';

/** The width of a column with no stored width. */
export const DEFAULT_WIDTH = 180;
/** The width of the title column with no stored width. */
export const TITLE_WIDTH = 280;
/** The narrowest a column can be resized to. */
export const MIN_WIDTH = 64;
/** The widest a column can be resized to. */
export const MAX_WIDTH = 800;
/** The selection box and drag handle in front of every line. */
export const HANDLE_WIDTH = 52;
/** The "Add a property" column at the end. */
export const TRAILING_WIDTH = 40;

/** One column of a table: its property and its width. */
export interface TableColumn {
  readonly property: PropertyRecord;
  readonly width: number;
}

/** The title column, then the shown properties that still exist, each with its stored or default width. */
export function tableColumns(database: DatabaseRecord, view: ViewRecord): TableColumn[] {
  const byId = new Map(database.properties.map((p) => [p.id, p]));
  const title = database.properties.find((p) => p.type === 'title');
  const shown = view.visible.flatMap((id) => {
    const property = byId.get(id);
    return property && property.type !== 'title' ? [property] : [];
  });
  const seen = new Set<string>();
  return [...(title ? [title] : []), ...shown]
    .filter((p) => !seen.has(p.id) && Boolean(seen.add(p.id)))
    .map((property) => ({ property, width: view.widths[property.id] ?? (property.type === 'title' ? TITLE_WIDTH : DEFAULT_WIDTH) }));
}

/** A live width while resizing: the starting width moved by the pointer, kept within the limits. */
export function resizedWidth(start: number, movedBy: number): number {
  return Math.min(MAX_WIDTH, Math.max(MIN_WIDTH, start + movedBy));
}

/**
 * The shown order after dropping the dragged column on a target header: the dragged id taken out
 * and put just before the target. Null when the drop changes nothing or involves the title.
 */
export function reorderVisible(visible: readonly string[], draggedId: string, targetId: string, titleId: string): string[] | null {
  if (draggedId === targetId || draggedId === titleId || targetId === titleId) return null;
  const rest = visible.filter((id) => id !== draggedId);
  const at = rest.indexOf(targetId);
  if (at < 0) return null;
  const next = [...rest.slice(0, at), draggedId, ...rest.slice(at)];
  return next.every((id, i) => id === visible[i]) && next.length === visible.length ? null : next;
}

/** The calculation label as the footer shows it: "Count " dropped, "Percent " written "% ". */
export function shortCalculationLabel(label: string): string {
  if (label.startsWith('Count ')) return label.slice('Count '.length);
  if (label.startsWith('Percent ')) return `% ${label.slice('Percent '.length)}`;
  return label;
}
