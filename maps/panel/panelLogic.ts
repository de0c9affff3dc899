import type { MapSnapshot } from '../model';

/** Which side panel shows: a link, one idea, several ideas, the map settings, or none. */
export type PanelVariant = 'link' | 'idea' | 'ideas' | 'map' | null;

/** The view state the panel follows. */
export interface PanelState {
  readonly panelPref: boolean;
  readonly panelMode: 'auto' | 'map';
  readonly selection: ReadonlySet<string>;
  readonly selectedEdge: string | null;
}

/** A selected link wins, then one idea, then several; the map settings only when asked for. */
export function panelVariant({ panelPref, panelMode, selection, selectedEdge }: PanelState): PanelVariant {
  if (!panelPref) return null;
  if (selectedEdge !== null) return 'link';
  if (selection.size === 1) return 'idea';
  if (selection.size > 1) return 'ideas';
  return panelMode === 'map' ? 'map' : null;
}

/**
 * The tags after adding typed text: one leading "#" dropped, surrounding space trimmed;
 * empty text or a tag already there gives null (nothing to write).
 */
export function withTag(tags: readonly string[], typed: string): readonly string[] | null {
  const tag = typed.trim().replace(/^#/, '').trim();
  if (tag === '' || tags.includes(tag)) return null;
  return [...tags, tag];
}

const PREVIEW = 320;

/** The start of a notes page's text, cut at 320 characters with "…". */
export function notesPreview(text: string): string {
  const flat = text.replace(/\s+/g, ' ').trim();
  return flat.length >= PREVIEW ? `${flat.slice(0, PREVIEW)}…` : flat;
}

/** One line of an idea's connections. */
export interface Connection {
  readonly edgeId: string;
  /** "→ " or "← " for a directed link, empty otherwise. */
  readonly arrow: string;
  readonly otherId: string;
  readonly otherTitle: string;
  readonly label: string;
}

/** The links of an idea, each seen from that idea. */
export function connectionsOf(snapshot: MapSnapshot, id: string): Connection[] {
  const lines: Connection[] = [];
  for (const edge of snapshot.edges.values()) {
    if (edge.sourceId !== id && edge.targetId !== id) continue;
    const outgoing = edge.sourceId === id;
    const otherId = outgoing ? edge.targetId : edge.sourceId;
    lines.push({
      edgeId: edge.id,
      arrow: edge.directed ? (outgoing ? '→ ' : '← ') : '',
      otherId,
      otherTitle: snapshot.nodes.get(otherId)?.title || 'Untitled',
      label: edge.label,
    });
  }
  return lines;
}

/** The distinct categories used in the map, sorted, for the category field's suggestions. */
export function categoriesOf(snapshot: MapSnapshot): string[] {
  const found = new Set<string>();
  for (const node of snapshot.nodes.values()) if (node.category) found.add(node.category);
  return [...found].sort((a, b) => a.localeCompare(b));
}
