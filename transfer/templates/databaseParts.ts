import type { ViewLayout, ViewRecord } from '../../databases/schema';
import { toStoredDate, type PropertyRecord, type PropertyType } from '../../databases/values';
import type { TemplateHost } from './builtInTemplate';

/** One property a template's database has, with its options and settings. */
export interface TemplateProperty {
  readonly name: string;
  readonly type: PropertyType;
  /** Select and multi-select options, by name. */
  readonly options?: readonly string[];
  readonly config?: Partial<PropertyRecord>;
  /** Status options renamed: old name → new name. */
  readonly renames?: Readonly<Record<string, string>>;
}

/** A database built for a template, with its properties and options found by name. */
export interface TemplateDatabase {
  readonly id: string;
  readonly hostPageId: string;
  /** The first view of its main set. */
  readonly view: ViewRecord;
  /** The property of that name. */
  prop(name: string): PropertyRecord;
}

/**
 * A full-page database under the parent with that first layout and no blank rows: its
 * properties made exactly the listed ones (the title aside), existing ones of the same name
 * and type reused, options added (a status keeps its own, renamed where asked); a first table
 * view shows exactly the listed properties, in list order.
 */
export function templateDatabase(
  host: TemplateHost,
  parentId: string | null,
  { name, icon, layout, properties }: { name: string; icon: string; layout: ViewLayout; properties: readonly TemplateProperty[] },
): TemplateDatabase {
  const { dbs, store } = host;
  const db = dbs.create({ inline: false, parentId, name, view: layout, blankRows: 0 });
  store.updatePage(db.hostPageId, { icon }, { touch: false });
  const listed = (property: PropertyRecord) => properties.some((p) => p.name === property.name && p.type === property.type);
  for (const property of db.properties) if (property.type !== 'title' && !listed(property)) dbs.deleteProperty(db.id, property.id);
  const ids: string[] = [];
  for (const wanted of properties) {
    const existing = dbs.database(db.id)!.properties.find((p) => p.name === wanted.name && p.type === wanted.type);
    const id = existing?.id ?? dbs.addProperty(db.id, { type: wanted.type, name: wanted.name }).id;
    // A reused property takes its place in the list's order too.
    if (existing) dbs.moveProperty(db.id, id, null);
    if (wanted.config) dbs.updateProperty(db.id, id, wanted.config);
    for (const option of wanted.options ?? []) dbs.addOption(db.id, id, option);
    for (const [from, to] of Object.entries(wanted.renames ?? {})) {
      const option = dbs.database(db.id)!.properties.find((p) => p.id === id)?.options?.find((o) => o.name === from);
      if (option) dbs.updateOption(db.id, id, option.id, { name: to });
    }
    ids.push(id);
  }
  const view = dbs.views(db.id)[0]!;
  if (view.type === 'table') dbs.updateView(db.id, view.id, { visible: ids });
  const prop = (propName: string): PropertyRecord => {
    const found = dbs.database(db.id)?.properties.find((p) => p.name === propName);
    if (!found) throw new Error(`The template has no property ${propName}`);
    return found;
  };
  return { id: db.id, hostPageId: db.hostPageId, view: dbs.views(db.id)[0]!, prop };
}

/** Values by property name as stored: option names become option ids, also inside lists. */
export function storedValues(db: TemplateDatabase, values: Readonly<Record<string, unknown>>): Record<string, unknown> {
  const stored: Record<string, unknown> = {};
  for (const [name, value] of Object.entries(values)) {
    const property = db.prop(name);
    const idOf = (item: unknown) => property.options?.find((option) => option.name === item)?.id ?? item;
    stored[property.id] = Array.isArray(value) ? value.map(idOf) : property.options ? idOf(value) : value;
  }
  return stored;
}

/** Adds a sample row silently and without a template, its icon set without counting as an edit; returns its id. */
export function templateRow(host: TemplateHost, db: TemplateDatabase, title: string, values: Readonly<Record<string, unknown>> = {}, icon?: string): string {
  const id = host.dbs.addRow(db.id, { title, values: storedValues(db, values), templateId: null, silent: true });
  if (icon) host.store.updatePage(id, { icon }, { touch: false });
  return id;
}

/** Adds a view of that layout and name to the main set and applies its settings. */
export function templateView(host: TemplateHost, db: TemplateDatabase, layout: ViewLayout, name: string, settings: Partial<ViewRecord> = {}): ViewRecord {
  const view = host.dbs.addView(db.id, 'main', layout, { name });
  host.dbs.updateView(db.id, view.id, settings);
  return host.dbs.view(db.id, view.id)!;
}

/** The stored local date `days` from today, with the time when given ("HH:MM"). */
export function dayPlus(now: number, days: number, time?: string): string {
  const date = new Date(now);
  date.setDate(date.getDate() + days);
  const day = toStoredDate(date.getTime());
  return time ? `${day}T${time}` : day;
}
