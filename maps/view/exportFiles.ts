import { exportJSON, exportMarkdown, parseMapJSON, type MapStore } from '../model';
import { renderSvg, svgToPng, wholeMapExtent, type ImageColours, type ImageSource } from '../scene/imageExport';
import type { MapScene } from '../scene/MapScene';
import { PALETTE } from '../model';
import { safeFileName } from './prefs';

/** Hands a file to the browser as a download. */
export function download(name: string, blob: Blob): void {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

/** The canvas colours as the style sheet sets them for the current canvas theme. */
export function readColours(el: Element): ImageColours {
  const style = getComputedStyle(el);
  const v = (name: string) => style.getPropertyValue(name).trim();
  const palette: Record<string, string> = { default: v('--nm-c-default') };
  for (const name of PALETTE) palette[name] = v(`--nm-c-${name}`);
  return {
    bg: v('--nm-bg'),
    node: v('--nm-node'),
    border: v('--nm-node-border'),
    edge: v('--nm-edge'),
    edgeLink: v('--nm-edge-link'),
    text: v('--nm-text'),
    text2: v('--nm-text-2'),
    text3: v('--nm-text-3'),
    gold: v('--nm-gold'),
    palette,
  };
}

/** The image of the map as the scene shows it. */
export function mapSvg(store: MapStore, scene: MapScene, colours: ImageColours, part: 'whole' | 'view'): { svg: string; w: number; h: number } {
  const source: ImageSource = {
    nodes: store.snapshot().nodes,
    centralId: store.centralId,
    positions: scene.finalPositions(),
    sizeOf: (id) => scene.sizeOf(id),
    links: scene.drawnLinks,
    hidden: new Set(),
    style: scene.curveStyle,
    colours,
  };
  const extent = part === 'whole' ? wholeMapExtent(source) : scene.visibleWorld();
  return { svg: renderSvg(source, extent), w: Math.ceil(extent.w), h: Math.ceil(extent.h) };
}

/** The export menu's entries. */
export function exportEntries(
  store: MapStore,
  scene: MapScene,
  title: () => string,
  colours: () => ImageColours,
  report: (message: string) => void,
): { label: string; run: () => void }[] {
  const name = () => safeFileName(title());
  const guard = (run: () => Promise<void> | void) => () => {
    Promise.resolve()
      .then(run)
      .catch((error: unknown) => report(error instanceof Error && error.message ? error.message : 'Export failed'));
  };
  const png = (part: 'whole' | 'view') =>
    guard(async () => {
      const { svg, w, h } = mapSvg(store, scene, colours(), part);
      download(`${name()}.png`, await svgToPng(svg, w, h));
    });
  const svg = (part: 'whole' | 'view') =>
    guard(() => download(`${name()}.svg`, new Blob([mapSvg(store, scene, colours(), part).svg], { type: 'image/svg+xml' })));
  return [
    { label: 'PNG image — whole map', run: png('whole') },
    { label: 'PNG image — current view', run: png('view') },
    { label: 'SVG image — whole map', run: svg('whole') },
    { label: 'SVG image — current view', run: svg('view') },
    { label: 'Markdown outline', run: guard(() => download(`${name()}.md`, new Blob([exportMarkdown(store, title())], { type: 'text/markdown' }))) },
    {
      label: 'JSON — full map, re-importable',
      run: guard(() => download(`${name()}.neuralmap.json`, new Blob([JSON.stringify(exportJSON(store, title()), null, 2)], { type: 'application/json' }))),
    },
  ];
}

/** Reads a chosen file as a map export; throws with the message to show. */
export async function readMapFile(file: File): Promise<ReturnType<typeof parseMapJSON>> {
  let value: unknown;
  try {
    value = JSON.parse(await file.text());
  } catch {
    throw new Error('That file couldn’t be read');
  }
  return parseMapJSON(value);
}
