/** The math renderer. */
export type Katex = typeof import('katex').default;

let loaded: Katex | null = null;
let loading: Promise<Katex> | null = null;

/** Loads the math renderer once; later calls share the first load. */
export function loadKatex(): Promise<Katex> {
  loading ??= import('./katexModule').then((module) => {
    loaded = module.default;
    return loaded;
  });
  return loading;
}

/** The math renderer when it has loaded, else null (and the load starts). */
export function katexNow(): Katex | null {
  if (!loaded) void loadKatex();
  return loaded;
}
