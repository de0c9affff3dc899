import type * as Y from 'yjs';
import { MAP_NODES } from '../../core/storage';

/** The automatic and free arrangements a map can be shown in, in menu order. */
export const LAYOUTS = ['free', 'radial', 'tree-down', 'tree-right', 'force'] as const;

/** One of the map arrangements. */
export type LayoutName = (typeof LAYOUTS)[number];

/** The version of the stored map schema. */
export const SCHEMA_VERSION = 1;

/** The "format" value of a map export file. */
export const JSON_FORMAT = 'kelp.neural-map';

/** Names of the top-level shared maps of a map's page document. */
export const FIELDS = {
  meta: 'nmMeta',
  nodes: MAP_NODES,
  edges: 'nmEdges',
  groups: 'nmGroups',
  view: 'nmView',
} as const;

/** The idea colour names, in palette order. */
export const PALETTE = ['gold', 'amber', 'burgundy', 'rose', 'sage', 'teal', 'slate', 'violet'] as const;

/** An idea size class: "Minor", "Normal", "Major", "Core". */
export type SizeClass = 1 | 2 | 3 | 4;

/** A file or link attached to an idea. */
export interface Attachment {
  readonly src: string;
  readonly name: string;
  readonly size?: number;
  readonly type?: string;
}

/** One idea of a map, normalised from its stored fields. */
export interface MapNode {
  readonly id: string;
  readonly parentId: string | null;
  readonly order: string;
  readonly title: string;
  readonly description: string;
  readonly category: string | null;
  readonly colour: string | null;
  readonly icon: string | null;
  readonly tags: readonly string[];
  readonly size: SizeClass;
  readonly x: number;
  readonly y: number;
  readonly width: number | null;
  readonly collapsed: boolean;
  readonly groupId: string | null;
  readonly pageId: string | null;
  readonly linkedPageIds: readonly string[];
  readonly attachments: readonly Attachment[];
  readonly source: 'user' | 'ai';
  readonly aiUnverified: boolean;
  readonly createdAt: number;
  readonly updatedAt: number;
}

/** The writable fields of an idea. */
export type NodeFields = Omit<MapNode, 'id'>;

/** A cross-link between two ideas. */
export interface MapEdge {
  readonly id: string;
  readonly sourceId: string;
  readonly targetId: string;
  readonly label: string;
  readonly directed: boolean;
  readonly strength: number;
  readonly createdAt: number;
}

/** A named set of ideas drawn with a soft outline. */
export interface MapGroup {
  readonly id: string;
  readonly label: string;
  readonly colour: string | null;
}

/** The stored screen offset of the world origin and the zoom. */
export interface Viewport {
  readonly x: number;
  readonly y: number;
  readonly zoom: number;
}

/** The field values written for a new idea, before the caller's own. */
export function nodeDefaults(now: number): NodeFields {
  return {
    parentId: null,
    order: 'a0',
    title: '',
    description: '',
    category: null,
    colour: null,
    icon: null,
    tags: [],
    size: 2,
    x: 0,
    y: 0,
    width: null,
    collapsed: false,
    groupId: null,
    pageId: null,
    linkedPageIds: [],
    attachments: [],
    source: 'user',
    aiUnverified: false,
    createdAt: now,
    updatedAt: now,
  };
}

/** Reads a key of a nested shared map or, for foreign data, of a plain object. */
export type FieldReader = (key: string) => unknown;

/** A reader over a stored entry, whatever shape it arrived in. */
export function readerOf(value: unknown): FieldReader {
  if (value && typeof (value as Y.Map<unknown>).get === 'function' && typeof (value as Y.Map<unknown>).set === 'function') {
    const map = value as Y.Map<unknown>;
    return (key) => map.get(key);
  }
  if (value !== null && typeof value === 'object') return (key) => (value as Record<string, unknown>)[key];
  return () => undefined;
}

function text(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number') return String(value);
  return '';
}

function nonEmpty(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

function finite(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback;
}

function strings(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : [];
}

function attachmentsOf(value: unknown): Attachment[] {
  if (!Array.isArray(value)) return [];
  const out: Attachment[] = [];
  for (const item of value) {
    if (item === null || typeof item !== 'object' || typeof (item as { src?: unknown }).src !== 'string') continue;
    const raw = item as Record<string, unknown>;
    const name = typeof raw.name === 'string' || typeof raw.name === 'number' ? String(raw.name) : 'Attachment';
    out.push({
      src: raw.src as string,
      name,
      ...(typeof raw.size === 'number' ? { size: raw.size } : {}),
      ...(typeof raw.type === 'string' ? { type: raw.type } : {}),
    });
  }
  return out;
}

/** The order key as read: numbers as their text, anything unusable as "a0". */
export function orderOf(value: unknown): string {
  const key = text(value);
  return key === '' ? 'a0' : key;
}

/** Normalises a stored idea: reading never fails, damaged values read as their defaults. */
export function readNode(id: string, get: FieldReader): MapNode {
  const size = get('size');
  const width = get('width');
  return {
    id,
    parentId: nonEmpty(get('parentId')),
    order: orderOf(get('order')),
    title: text(get('title')),
    description: text(get('description')),
    category: nonEmpty(get('category')),
    colour: nonEmpty(get('colour')),
    icon: nonEmpty(get('icon')),
    tags: strings(get('tags')),
    size: size === 1 || size === 2 || size === 3 || size === 4 ? size : 2,
    x: finite(get('x'), 0),
    y: finite(get('y'), 0),
    width: typeof width === 'number' && Number.isFinite(width) && width > 0 ? width : null,
    collapsed: Boolean(get('collapsed')),
    groupId: nonEmpty(get('groupId')),
    pageId: nonEmpty(get('pageId')),
    linkedPageIds: strings(get('linkedPageIds')),
    attachments: attachmentsOf(get('attachments')),
    source: get('source') === 'ai' ? 'ai' : 'user',
    aiUnverified: Boolean(get('aiUnverified')),
    createdAt: finite(get('createdAt'), 0),
    updatedAt: finite(get('updatedAt'), 0),
  };
}

/** A link strength as stored: rounded, 0 or not a number reads as 2, then limited to 1..5. */
export function strengthOf(value: unknown): number {
  const rounded = Math.round(Number(value === undefined ? 2 : value));
  const strength = rounded === 0 || Number.isNaN(rounded) ? 2 : rounded;
  return Math.min(5, Math.max(1, strength));
}

/** Normalises a stored link, or null when its ends are not both ids. */
export function readEdge(id: string, get: FieldReader): MapEdge | null {
  const sourceId = get('sourceId');
  const targetId = get('targetId');
  if (typeof sourceId !== 'string' || typeof targetId !== 'string') return null;
  return {
    id,
    sourceId,
    targetId,
    label: text(get('label')),
    directed: Boolean(get('directed')),
    strength: strengthOf(get('strength')),
    createdAt: finite(get('createdAt'), 0),
  };
}

/** Normalises a stored group. */
export function readGroup(id: string, get: FieldReader): MapGroup {
  const label = get('label');
  const colour = get('colour');
  return { id, label: label === undefined || label === null ? '' : String(label), colour: colour === undefined ? null : (colour as string | null) };
}
