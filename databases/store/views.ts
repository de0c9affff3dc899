import { newId } from '../../core/ids';
import { newGrouping, type ViewLayout, type ViewRecord } from '../schema';
import type { PropertyRecord, PropertyType } from '../values';
import { keyAfter, keyBefore } from './orderKey';
import { addProperty } from './properties';
import type { StoreCore } from './StoreCore';

/** Each layout with its label, the default name of a new view. */
export const LAYOUT_LABELS: Readonly<Record<ViewLayout, string>> = {
  table: 'Table',
  board: 'Board',
  list: 'List',
  gallery: 'Gallery',
  calendar: 'Calendar',
  timeline: 'Timeline',
  chart: 'Chart',
};

/** Where a new view goes and what it starts from. */
export interface NewView {
  readonly afterId?: string | null;
  readonly name?: string;
  /** The property the layout should use when its type suits. */
  readonly propertyId?: string | null;
}

const GROUP_TYPES: readonly PropertyType[] = ['status', 'select', 'multi_select', 'person', 'checkbox'];
const CHART_TYPES: readonly PropertyType[] = [...GROUP_TYPES, 'date'];

/** The views of one set, in order. */
export function viewsOf(core: StoreCore, dbId: string, set: string): ViewRecord[] {
  return core.databaseOrThrow(dbId).views.filter((v) => v.set === set);
}

function wanted(properties: readonly PropertyRecord[], types: readonly PropertyType[], preferred?: string | null): PropertyRecord | undefined {
  const pick = properties.find((p) => p.id === preferred);
  if (pick && types.includes(pick.type)) return pick;
  for (const type of types) {
    const found = properties.find((p) => p.type === type && p.type !== 'title');
    if (found) return found;
  }
  return undefined;
}

function firstOf(properties: readonly PropertyRecord[], types: readonly PropertyType[], n: number, except?: string): string[] {
  return properties.filter((p) => types.includes(p.type) && p.id !== except).slice(0, n).map((p) => p.id);
}

function setUp(core: StoreCore, dbId: string, layout: ViewLayout, preferred: string | null | undefined): Partial<ViewRecord> {
  const properties = () => core.databaseOrThrow(dbId).properties;
  switch (layout) {
    case 'table':
      return { visible: properties().filter((p) => p.type !== 'title').map((p) => p.id) };
    case 'board': {
      const group = wanted(properties(), GROUP_TYPES, preferred) ?? addProperty(core, dbId, { type: 'status', name: 'Status' });
      return {
        groupBy: newGrouping(group.id),
        visible: firstOf(properties(), ['multi_select', 'person', 'date'], 2, group.id),
      };
    }
    case 'list':
    case 'gallery':
      return { visible: firstOf(properties(), ['multi_select', 'select', 'status', 'date', 'person'], 3) };
    case 'calendar':
    case 'timeline': {
      const date =
        wanted(properties(), ['date'], preferred) ??
        addProperty(core, dbId, { type: 'date', name: layout === 'timeline' ? 'Dates' : 'Date' });
      return { dateProperty: date.id, endDateProperty: null, visible: [] };
    }
    case 'chart':
      return {
        chart: {
          kind: 'bar',
          xProperty: wanted(properties(), CHART_TYPES, preferred)?.id ?? null,
          y: { fn: 'count' },
          sort: 'manual',
          showLegend: true,
          showLabels: false,
          color: 'auto',
        },
      };
    default: {
      const never: never = layout;
      return never;
    }
  }
}

/** Adds a view to a set with the defaults of its layout, adding the property a board or calendar needs. */
export function addView(core: StoreCore, dbId: string, set: string, layout: ViewLayout, options: NewView = {}): ViewRecord {
  return core.transact(() => {
    const order = keyAfter(viewsOf(core, dbId, set), options.afterId);
    const view: ViewRecord = {
      id: newId('view'),
      name: options.name ?? LAYOUT_LABELS[layout],
      type: layout,
      set,
      order,
      filter: null,
      sorts: [],
      groupBy: null,
      subGroupBy: null,
      visible: [],
      widths: {},
      calcs: {},
      freezeFirst: false,
      wrap: false,
      cardPreview: layout === 'gallery' ? 'cover' : 'none',
      cardSize: 'medium',
      showWeekends: true,
      timelineScale: 'week',
      showTable: false,
      defaultTemplateId: null,
      ...setUp(core, dbId, layout, options.propertyId),
    };
    core.put(dbId, 'views', view);
    return view;
  });
}

/** Merges fields into a view and writes it whole; an unknown view is ignored. */
export function updateView(core: StoreCore, dbId: string, viewId: string, patch: Partial<ViewRecord>): void {
  const view = core.nested(dbId, 'views').get(viewId) as ViewRecord | undefined;
  if (!view) return;
  core.transact(() => core.put(dbId, 'views', { ...view, ...patch, id: view.id }));
}

/** Gives a view another layout, keeping its settings and filling what the new layout needs. */
export function changeViewType(core: StoreCore, dbId: string, viewId: string, layout: ViewLayout): void {
  const view = core.nested(dbId, 'views').get(viewId) as ViewRecord | undefined;
  if (!view || view.type === layout) return;
  core.transact(() => {
    const scratch = addView(core, dbId, `tmp:${viewId}`, layout);
    core.remove(dbId, 'views', scratch.id);
    const next: Record<string, unknown> = {
      ...view,
      type: layout,
      name: view.name === LAYOUT_LABELS[view.type] ? LAYOUT_LABELS[layout] : view.name,
      groupBy: view.groupBy ?? (layout === 'board' ? scratch.groupBy : null),
      visible:
        layout === 'table'
          ? core.databaseOrThrow(dbId).properties.filter((p) => p.type !== 'title').map((p) => p.id)
          : view.visible.length > 0
            ? view.visible
            : scratch.visible,
      cardPreview: layout === 'gallery' && view.cardPreview === 'none' ? 'cover' : view.cardPreview,
    };
    const dateProperty = view.dateProperty ?? scratch.dateProperty;
    if (dateProperty !== undefined) next.dateProperty = dateProperty;
    if (next.endDateProperty === undefined && scratch.endDateProperty !== undefined) next.endDateProperty = scratch.endDateProperty;
    const chart = view.chart ?? scratch.chart;
    if (chart !== undefined) next.chart = chart;
    core.put(dbId, 'views', next as unknown as ViewRecord);
  });
}

/** Deletes a view unless it is the only one of its set; true when deleted. */
export function deleteView(core: StoreCore, dbId: string, viewId: string): boolean {
  const view = core.nested(dbId, 'views').get(viewId) as ViewRecord | undefined;
  if (!view || viewsOf(core, dbId, view.set).length <= 1) return false;
  core.transact(() => core.remove(dbId, 'views', viewId));
  return true;
}

/** Copies a view right after itself as "<name> (copy)". */
export function duplicateView(core: StoreCore, dbId: string, viewId: string): ViewRecord | undefined {
  const view = core.nested(dbId, 'views').get(viewId) as ViewRecord | undefined;
  if (!view) return undefined;
  const copy = { ...view, id: newId('view'), name: `${view.name} (copy)`, order: keyAfter(viewsOf(core, dbId, view.set), viewId) };
  core.transact(() => core.put(dbId, 'views', copy));
  return copy;
}

/** Moves a view just before another of its set, or to the end. */
export function moveView(core: StoreCore, dbId: string, viewId: string, beforeId?: string | null): void {
  const view = core.nested(dbId, 'views').get(viewId) as ViewRecord | undefined;
  if (!view) return;
  const order = keyBefore(viewsOf(core, dbId, view.set), beforeId, viewId);
  core.transact(() => core.put(dbId, 'views', { ...view, order }));
}

/** Copies every view of one set into another with new ids and the same order and settings. */
export function copyViewSet(core: StoreCore, dbId: string, from: string, to: string): void {
  const views = viewsOf(core, dbId, from);
  core.transact(() => {
    for (const view of views) core.put(dbId, 'views', { ...view, id: newId('view'), set: to });
  });
}

/** The views of a set, first adding one of the given layout when the set has none. */
export function ensureLinkedViews(core: StoreCore, dbId: string, set: string, layout: ViewLayout = 'table'): ViewRecord[] {
  if (viewsOf(core, dbId, set).length === 0) addView(core, dbId, set, layout);
  return viewsOf(core, dbId, set);
}
