/** The syntax highlighter of code blocks. */
export type Lowlight = ReturnType<typeof import('lowlight').createLowlight>;

let loaded: Lowlight | null = null;
let loading: Promise<Lowlight> | null = null;

/** Loads the highlighter once; later calls share the first load. */
export function loadCodeHighlighter(): Promise<Lowlight> {
  loading ??= import('./highlighterModule').then((module) => {
    loaded = module.default;
    return loaded;
  });
  return loading;
}

/** The highlighter when it has loaded, else null (without starting the load). */
export function codeHighlighterNow(): Lowlight | null {
  return loaded;
}
