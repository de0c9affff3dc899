import * as Y from 'yjs';

/** The typefaces a page can be shown in. */
export type PageFont = 'default' | 'serif' | 'mono';

/** The special kinds of page; ordinary pages have none. */
export type PageKind = 'neuralMap';

/** The `templateOf` value of a workspace page template. */
export const WORKSPACE_TEMPLATE = '__workspace__';

/** The decoded, immutable form of one page entry of the workspace document. */
export interface PageRecord {
  readonly id: string;
  readonly title: string;
  readonly icon: string | null;
  readonly cover: string | null;
  readonly coverPosition: number;
  readonly parentId: string | null;
  readonly order: string;
  readonly createdAt: number;
  readonly updatedAt: number;
  readonly favorite: boolean;
  readonly font: PageFont;
  readonly smallText: boolean;
  readonly fullWidth: boolean;
  readonly links: readonly string[];
  readonly databaseId: string | null;
  readonly rowOf: string | null;
  readonly templateOf: string | null;
  readonly props: Readonly<Record<string, unknown>>;
  readonly createdBy: string | null;
  readonly editedBy: string | null;
  readonly deletedAt: number | null;
  readonly locked: boolean;
  readonly kind: PageKind | null;
}

/** Names the one list a page belongs to: Trash, a database's rows or templates, or its parent's children. */
export type ListKey = string | null;

/** The list a page belongs to, by the first rule that applies. */
export function listKeyOf(page: PageRecord): ListKey {
  if (page.deletedAt !== null) return 'trash:';
  if (page.rowOf !== null) return `rows:${page.rowOf}`;
  if (page.templateOf !== null) return `templates:${page.templateOf}`;
  return page.parentId;
}

/** The list order: order key by code units, then id; two different pages never compare equal. */
export function comparePages(a: PageRecord, b: PageRecord): number {
  if (a.order !== b.order) return a.order < b.order ? -1 : 1;
  if (a.id !== b.id) return a.id < b.id ? -1 : 1;
  return 0;
}

const FONTS: ReadonlySet<unknown> = new Set<PageFont>(['default', 'serif', 'mono']);

const text = (value: unknown, fallback: string): string => (typeof value === 'string' ? value : fallback);
const textOrNull = (value: unknown): string | null => (typeof value === 'string' ? value : null);
const count = (value: unknown, fallback: number): number => (typeof value === 'number' ? value : fallback);
const flag = (value: unknown): boolean => value === true;

/** Whether a page entry is visible at all: entries without an "id" are not pages yet. */
export function isPageEntry(value: unknown): value is Y.Map<unknown> {
  return value instanceof Y.Map && typeof value.get('id') === 'string';
}

/** Decodes a page entry, reading every missing or mistyped key as its default. */
export function decodePage(id: string, entry: Y.Map<unknown>): PageRecord {
  const links = entry.get('links');
  const props = entry.get('props');
  const deletedAt = entry.get('deletedAt');
  const page: PageRecord = {
    id,
    title: text(entry.get('title'), ''),
    icon: textOrNull(entry.get('icon')),
    cover: textOrNull(entry.get('cover')),
    coverPosition: count(entry.get('coverPosition'), 50),
    parentId: textOrNull(entry.get('parentId')),
    order: text(entry.get('order'), 'a0'),
    createdAt: count(entry.get('createdAt'), 0),
    updatedAt: count(entry.get('updatedAt'), 0),
    favorite: flag(entry.get('favorite')),
    font: FONTS.has(entry.get('font')) ? (entry.get('font') as PageFont) : 'default',
    smallText: flag(entry.get('smallText')),
    fullWidth: flag(entry.get('fullWidth')),
    links: Array.isArray(links) ? links.filter((link): link is string => typeof link === 'string') : [],
    databaseId: textOrNull(entry.get('databaseId')),
    rowOf: textOrNull(entry.get('rowOf')),
    templateOf: textOrNull(entry.get('templateOf')),
    props: props instanceof Y.Map ? (props.toJSON() as Record<string, unknown>) : {},
    createdBy: textOrNull(entry.get('createdBy')),
    editedBy: textOrNull(entry.get('editedBy')),
    deletedAt: typeof deletedAt === 'number' ? deletedAt : null,
    locked: flag(entry.get('locked')),
    kind: entry.get('kind') === 'neuralMap' ? 'neuralMap' : null,
  };
  if (import.meta.env.DEV) {
    Object.freeze(page.links);
    Object.freeze(page.props);
    Object.freeze(page);
  }
  return page;
}

/** Whether two decodings of the same entry hold the same values, so the older object can be kept. */
export function samePage(a: PageRecord, b: PageRecord): boolean {
  for (const key of Object.keys(a) as (keyof PageRecord)[]) {
    if (key === 'links' || key === 'props') continue;
    if (a[key] !== b[key]) return false;
  }
  return (
    a.links.length === b.links.length &&
    a.links.every((link, i) => link === b.links[i]) &&
    JSON.stringify(a.props) === JSON.stringify(b.props)
  );
}
