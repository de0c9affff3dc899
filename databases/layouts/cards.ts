import { NO_VALUE, type Group } from '../query';
import { isComputed, isEmptyStored, type ViewRecord } from '../schema';
import type { FileRecord, PropertyRecord, RowRecord } from '../values';

/** The properties a card or list line shows: the view's visible ones in order, title left out, empty stored values skipped. */
export function shownProperties(properties: readonly PropertyRecord[], view: Pick<ViewRecord, 'visible'>, row: RowRecord): PropertyRecord[] {
  const byId = new Map(properties.map((p) => [p.id, p]));
  return view.visible.flatMap((id) => {
    const p = byId.get(id);
    if (!p || p.type === 'title') return [];
    // Computed values and unique ids have no stored value to be empty.
    if (isComputed(p) || p.type === 'unique_id' || !isEmptyStored(row.values[p.id])) return [p];
    return [];
  });
}

/** A card's preview: a gradient or colour cover by its class, or an image to load through the file store. */
export type CardPreview = { readonly kind: 'class'; readonly className: string } | { readonly kind: 'image'; readonly src: string };

const IMAGE = /\.(png|jpe?g|gif|webp|avif|svg)$/i;

/** Whether a file's name says it is an image that a preview or thumbnail can show. */
export function isImageName(name: string): boolean {
  return IMAGE.test(name);
}

function isFile(v: unknown): v is FileRecord {
  return typeof v === 'object' && v !== null && typeof (v as FileRecord).src === 'string' && typeof (v as FileRecord).name === 'string';
}

/** The preview of a row for a view's preview setting, or null when it has none. */
export function cardPreview(view: Pick<ViewRecord, 'cardPreview' | 'cardFilesProperty'>, row: RowRecord): CardPreview | null {
  if (view.cardPreview === 'cover') {
    const cover = row.cover;
    if (!cover) return null;
    if (cover.startsWith('gradient:')) return { kind: 'class', className: `cover-gradient-${cover.slice('gradient:'.length)}` };
    if (cover.startsWith('color:')) return { kind: 'class', className: `cover-color-${cover.slice('color:'.length)}` };
    return { kind: 'image', src: cover };
  }
  if (view.cardPreview === 'files' && view.cardFilesProperty) {
    const files = row.values[view.cardFilesProperty];
    const image = Array.isArray(files) ? files.find((f) => isFile(f) && isImageName(f.name)) : undefined;
    return image ? { kind: 'image', src: (image as FileRecord).src } : null;
  }
  return null;
}

/**
 * Whether cards without a preview keep an empty preview area: a board always does when the view
 * has a preview setting; a gallery only when at least one of its rows has a preview.
 */
export function reservesPreview(layout: 'board' | 'gallery', view: Pick<ViewRecord, 'cardPreview' | 'cardFilesProperty'>, rows: readonly RowRecord[]): boolean {
  if (view.cardPreview === 'none') return false;
  return layout === 'board' || rows.some((row) => cardPreview(view, row) !== null);
}

/** The groups a gallery shows with headings: not hidden, and holding rows unless they are a value group. */
export function galleryGroups(groups: readonly Group[]): Group[] {
  return groups.filter((g) => !g.hidden && (g.rows.length > 0 || g.key !== NO_VALUE));
}

/** The pixel sizes of each card size: the least gallery column width and the preview height. */
export const CARD_SIZES = {
  small: { column: 180, preview: 80 },
  medium: { column: 240, preview: 120 },
  large: { column: 320, preview: 180 },
} as const;

/** How many gallery columns fit a width, with 16 px gaps; at least one. */
export function galleryColumns(width: number, size: keyof typeof CARD_SIZES): number {
  return Math.max(1, Math.floor((width + 16) / (CARD_SIZES[size].column + 16)));
}
