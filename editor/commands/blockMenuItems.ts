import type { Node as PMNode } from '@tiptap/pm/model';
import type { EditorHost } from '../../core/app';
import { COLOR_NAMES, BACKGROUND_SUFFIX } from '../schema/palette';

/** The node types whose blocks offer "Turn into". */
const TURNABLE = new Set(['paragraph', 'heading', 'bulletList', 'orderedList', 'taskList', 'listItem', 'taskItem', 'blockquote', 'details', 'callout', 'codeBlock']);

/** The actions of the block menu. */
export type BlockAction = 'turnInto' | 'color' | 'comment' | 'copyLink' | 'duplicate' | 'moveTo' | 'delete';

/** One row of the block menu. */
export interface BlockMenuItem {
  readonly action: BlockAction;
  readonly label: string;
  readonly keywords: readonly string[];
  readonly hint?: string;
  readonly danger?: boolean;
  /** Opens a submenu rather than acting at once. */
  readonly submenu?: boolean;
  /** 0 for the first section, 1 for the second. */
  readonly section: 0 | 1;
}

/** Whether the editor offers comments: only with a host whose comments are built. */
export function offersComments(host: EditorHost | null): boolean {
  return host?.features.comments === true;
}

/**
 * The rows of the block menu for a block (or, with `multi`, a block range) that match
 * every word of the search in their label and keywords.
 */
export function blockMenuItems(block: PMNode, multi: boolean, host: EditorHost | null, search: string, mod: string): BlockMenuItem[] {
  const hasId = typeof block.attrs.id === 'string' && block.attrs.id !== '';
  const items: BlockMenuItem[] = [];
  if (!multi && TURNABLE.has(block.type.name)) items.push({ action: 'turnInto', label: 'Turn into', keywords: ['convert', 'change'], submenu: true, section: 0 });
  if (!multi) items.push({ action: 'color', label: 'Color', keywords: ['colour', 'background', 'highlight'], submenu: true, section: 0 });
  if (hasId && !multi && offersComments(host)) items.push({ action: 'comment', label: 'Comment', keywords: [], section: 1 });
  if (hasId && !multi) items.push({ action: 'copyLink', label: 'Copy link to block', keywords: [], section: 1 });
  items.push({ action: 'duplicate', label: 'Duplicate', keywords: [], hint: `${mod}D`, section: 1 });
  if (host) items.push({ action: 'moveTo', label: 'Move to', keywords: [], submenu: true, section: 1 });
  items.push({ action: 'delete', label: 'Delete', keywords: [], hint: 'Del', danger: true, section: 1 });
  const words = search.toLowerCase().split(/\s+/).filter(Boolean);
  return items.filter((item) => {
    const haystack = [item.label, ...item.keywords].join(' ').toLowerCase();
    return words.every((word) => haystack.includes(word));
  });
}

/** One row of a colour menu: its label and the value it sets (null for the default). */
export interface ColorChoice {
  readonly label: string;
  readonly name: string;
  readonly value: string | null;
  readonly kind: 'text' | 'background';
}

const DISPLAY: Readonly<Record<string, string>> = {
  default: 'Default',
  gray: 'Gray',
  brown: 'Brown',
  orange: 'Orange',
  yellow: 'Yellow',
  green: 'Green',
  blue: 'Blue',
  purple: 'Purple',
  pink: 'Pink',
  red: 'Red',
};

/** The ten text colours and then the ten background colours, labelled for menus. */
export function colorChoices(): ColorChoice[] {
  const text = COLOR_NAMES.map((name): ColorChoice => ({ label: `${DISPLAY[name] ?? name} text`, name, value: name === 'default' ? null : name, kind: 'text' }));
  const background = COLOR_NAMES.map(
    (name): ColorChoice => ({ label: `${DISPLAY[name] ?? name} background`, name, value: name === 'default' ? null : `${name}${BACKGROUND_SUFFIX}`, kind: 'background' }),
  );
  return [...text, ...background];
}
