/** What foreign content pasted or dropped into a page is converted with. */
export type PasteConverters = typeof import('./converters');

/** How long after an editor appears the converters load, so a paste soon after start-up finds them. */
export const CONVERTERS_PRELOAD_MS = 1000;

let loaded: PasteConverters | null = null;
let loading: Promise<PasteConverters> | null = null;

/** Loads the converters once; later calls share the first load. */
export function loadPasteConverters(): Promise<PasteConverters> {
  loading ??= import('./converters').then((module) => {
    loaded = module;
    return module;
  });
  return loading;
}

/** The converters when they have loaded, else null (without starting the load). */
export function pasteConvertersNow(): PasteConverters | null {
  return loaded;
}
