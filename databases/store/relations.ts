import type { PropertyRecord } from '../values';
import type { StoreCore } from './StoreCore';

const ids = (v: unknown): string[] => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);

/** The mirror property on the other side of a relation, when it exists. */
export function mirrorOf(core: StoreCore, property: PropertyRecord): PropertyRecord | undefined {
  const settings = property.relation;
  if (property.type !== 'relation' || !settings?.relatedPropertyId) return undefined;
  const other = core.database(settings.databaseId)?.properties.find((p) => p.id === settings.relatedPropertyId);
  return other?.type === 'relation' ? other : undefined;
}

function writeLinks(core: StoreCore, rowId: string, propId: string, links: readonly string[]): void {
  core.workspace.setProp(rowId, propId, links.length > 0 ? [...links] : null, { touch: false });
}

/**
 * Keeps the other side of a two-way relation in step after row `rowId` went from links `before`
 * to `after`: new links add the row to their mirror list (a mirror limited to one page first
 * lets go of its earlier link on both sides), dropped links remove it. Other rows' edit times
 * stay as they were.
 */
export function syncMirror(
  core: StoreCore,
  rowId: string,
  property: PropertyRecord,
  before: readonly string[],
  after: readonly string[],
): void {
  const mirror = mirrorOf(core, property);
  if (!mirror) return;
  const old = new Set(before);
  const next = new Set(after);
  for (const id of after) {
    if (old.has(id)) continue;
    const target = core.row(id);
    if (!target) continue;
    const links = ids(target.values[mirror.id]);
    if (links.includes(rowId)) continue;
    if (mirror.relation?.limit === 'one') {
      for (const linked of links) {
        const other = core.row(linked);
        if (other) writeLinks(core, linked, property.id, ids(other.values[property.id]).filter((x) => x !== id));
      }
      writeLinks(core, id, mirror.id, [rowId]);
    } else {
      writeLinks(core, id, mirror.id, [...links, rowId]);
    }
  }
  for (const id of before) {
    if (next.has(id)) continue;
    const target = core.row(id);
    if (!target) continue;
    const links = ids(target.values[mirror.id]);
    if (links.includes(rowId)) writeLinks(core, id, mirror.id, links.filter((x) => x !== rowId));
  }
  core.forgetRows(property.relation?.databaseId ?? '');
}

/** Fills a new mirror property from the links that already exist on the first side. */
export function backfillMirror(core: StoreCore, dbId: string, property: PropertyRecord, mirror: PropertyRecord): void {
  for (const row of core.rows(dbId)) {
    for (const id of ids(row.values[property.id])) {
      const target = core.row(id);
      if (!target) continue;
      const links = ids(target.values[mirror.id]);
      if (!links.includes(row.id)) writeLinks(core, id, mirror.id, [...links, row.id]);
    }
  }
  core.forgetRows(property.relation?.databaseId ?? '');
}

/**
 * Makes both sides of every two-way relation of a database agree after merging edits made on
 * two devices: a link stays only while both sides list it. Local writes always change both
 * sides together, so only concurrent edits of the same rows can leave one side ahead; keeping
 * the agreed links is the same answer on every device.
 */
export function reconcileLinks(core: StoreCore, dbId: string): void {
  const db = core.database(dbId);
  if (!db) return;
  for (const property of db.properties) {
    const mirror = mirrorOf(core, property);
    if (!mirror || mirror.relation?.relatedPropertyId !== property.id) continue;
    for (const row of core.rows(dbId)) {
      const links = ids(row.values[property.id]);
      const kept = links.filter((id) => {
        const target = core.row(id);
        // Rows that are gone or in Trash keep their links, so restoring them restores both sides.
        return !target || ids(target.values[mirror.id]).includes(row.id);
      });
      if (kept.length !== links.length) writeLinks(core, row.id, property.id, kept);
    }
    core.forgetRows(dbId);
  }
}
