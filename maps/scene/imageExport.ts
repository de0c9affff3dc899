import type { MapNode } from '../model/records';
import { colourName } from './colours';
import { linkShape, type DrawnLink } from './links';
import type { CurveStyle } from './geometry';
import { boxAround, unionOf, type Box, type Point } from './viewport';

/** The canvas colours an image is drawn with. */
export interface ImageColours {
  readonly bg: string;
  readonly node: string;
  readonly border: string;
  readonly edge: string;
  readonly edgeLink: string;
  readonly text: string;
  readonly text2: string;
  readonly text3: string;
  readonly gold: string;
  /** By palette name, plus "default". */
  readonly palette: Readonly<Record<string, string>>;
}

/** What an image is drawn from. */
export interface ImageSource {
  readonly nodes: ReadonlyMap<string, MapNode>;
  readonly centralId: string | null;
  readonly positions: ReadonlyMap<string, Point>;
  readonly sizeOf: (id: string) => { w: number; h: number };
  readonly links: readonly DrawnLink[];
  readonly hidden: ReadonlySet<string>;
  readonly style: CurveStyle;
  readonly colours: ImageColours;
}

/** The largest side of an exported bitmap, in pixels. */
export const MAX_BITMAP_SIDE = 8192;

/** The extent of a whole-map image: every card grown by 60 pixels; an empty map is 800 × 600 at the origin. */
export function wholeMapExtent(source: Pick<ImageSource, 'positions' | 'sizeOf'>): Box {
  const box = unionOf([...source.positions].map(([id, p]) => boxAround(p, source.sizeOf(id))));
  if (!box) return { x: 0, y: 0, w: 800, h: 600 };
  return { x: box.x - 60, y: box.y - 60, w: box.w + 120, h: box.h + 120 };
}

function esc(text: string): string {
  return text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]!);
}

/** Breaks a title into at most four lines of at most `width` characters at word boundaries. */
export function wrapTitle(text: string, width: number): string[] {
  const lines: string[] = [];
  let line = '';
  for (const word of text.split(/\s+/).filter(Boolean)) {
    const pieces = word.match(new RegExp(`.{1,${width}}`, 'gu')) ?? [word];
    for (const piece of pieces) {
      if (line === '') line = piece;
      else if (line.length + 1 + piece.length <= width) line += ` ${piece}`;
      else {
        lines.push(line);
        line = piece;
      }
    }
  }
  if (line !== '') lines.push(line);
  if (lines.length > 4) {
    lines.length = 4;
    lines[3] = `${lines[3]!.slice(0, Math.max(1, width - 1))}…`;
  }
  return lines.length > 0 ? lines : [''];
}

const FONT_SIZE = { 1: 12, 2: 13.5, 3: 15, 4: 21 } as const;
const RADIUS = { 1: 12, 2: 12, 3: 14, 4: 20 } as const;

/** The map drawn as SVG text over an extent. */
export function renderSvg(source: ImageSource, extent: Box): string {
  const { colours: c } = source;
  const w = Math.ceil(extent.w);
  const h = Math.ceil(extent.h);
  const out: string[] = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="${extent.x} ${extent.y} ${w} ${h}" font-family="Inter, -apple-system, 'Segoe UI', Helvetica, Arial, sans-serif">`,
    `<rect x="${extent.x}" y="${extent.y}" width="${w}" height="${h}" fill="${c.bg}"/>`,
  ];
  for (const link of source.links) {
    const a = source.positions.get(link.a);
    const b = source.positions.get(link.b);
    if (!a || !b || (source.hidden.has(link.a) && source.hidden.has(link.b))) continue;
    const shape = linkShape(link, a, b, source.style, source.sizeOf(link.b));
    const stroke = link.kind === 'tree' ? c.edge : c.edgeLink;
    const width = link.kind === 'tree' ? 1.6 : shape.width;
    out.push(`<path d="${shape.d}" fill="none" stroke="${stroke}" stroke-width="${width}" stroke-linecap="round"/>`);
    if (shape.arrow) out.push(`<path d="${shape.arrow}" fill="${stroke}"/>`);
    if (shape.label) {
      out.push(
        `<text x="${shape.label.x}" y="${shape.label.y}" font-size="11" text-anchor="middle" fill="${c.text2}" stroke="${c.bg}" stroke-width="4" paint-order="stroke">${esc(link.label)}</text>`,
      );
    }
  }
  for (const [id, p] of source.positions) {
    const node = source.nodes.get(id);
    if (!node) continue;
    const { w: cw, h: ch } = source.sizeOf(id);
    const central = id === source.centralId;
    const font = FONT_SIZE[node.size];
    const left = p.x - cw / 2;
    out.push(
      `<rect x="${left}" y="${p.y - ch / 2}" width="${cw}" height="${ch}" rx="${RADIUS[node.size]}" fill="${c.node}" stroke="${central ? c.gold : c.border}" stroke-width="1"/>`,
    );
    const chars = Math.max(8, Math.floor((cw - 40) / (font * 0.55)));
    const lines = wrapTitle(`${node.icon ? `${node.icon} ` : ''}${node.title || 'Untitled'}`, chars);
    const lineHeight = 1.3 * font;
    const lift = node.category || node.tags.length > 0 ? 6 : 0;
    const inner = left + 13 + (node.size === 4 ? 24 : 0);
    const dotY = p.y - ((lines.length - 1) * lineHeight) / 2 - lift;
    const dotColour = central ? c.gold : (c.palette[colourName(node) ?? 'default'] ?? c.palette.default);
    out.push(`<circle cx="${inner + 4}" cy="${dotY}" r="${node.size === 4 ? 5.5 : 4}" fill="${dotColour}"/>`);
    const family = central ? ` font-family="'Source Serif 4', Georgia, serif"` : '';
    const weight = node.size >= 3 ? 600 : 500;
    lines.forEach((line, i) => {
      const y = p.y - (lines.length * lineHeight) / 2 + 0.95 * font + i * lineHeight - lift;
      out.push(`<text x="${inner + 16}" y="${y}" font-size="${font}" font-weight="${weight}" fill="${c.text}"${family}>${esc(line)}</text>`);
    });
    if (node.category) {
      out.push(
        `<text x="${inner + 16}" y="${p.y + ch / 2 - 8}" font-size="9.5" letter-spacing="0.8" font-weight="600" fill="${c.text3}">${esc(node.category.toUpperCase())}</text>`,
      );
    }
  }
  out.push('</svg>');
  return out.join('\n');
}

/** The bitmap scale of a PNG export: at most 2, and no side beyond the bitmap limit. */
export function pngScale(width: number, height: number): number {
  return Math.min(2, MAX_BITMAP_SIDE / width, MAX_BITMAP_SIDE / height);
}

/** Draws SVG text onto a bitmap and encodes it as PNG; rejects with a message to show. */
export async function svgToPng(svg: string, width: number, height: number): Promise<Blob> {
  const scale = pngScale(width, height);
  const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
  try {
    const image = new Image();
    await new Promise<void>((resolve, reject) => {
      image.onload = () => resolve();
      image.onerror = () => reject(new Error('Couldn’t draw the image'));
      image.src = url;
    });
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(1, Math.round(width * scale));
    canvas.height = Math.max(1, Math.round(height * scale));
    const ctx = canvas.getContext('2d');
    if (!ctx) throw new Error('Couldn’t draw the image');
    ctx.drawImage(image, 0, 0, canvas.width, canvas.height);
    return await new Promise<Blob>((resolve, reject) => canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('Couldn’t make the PNG'))), 'image/png'));
  } finally {
    URL.revokeObjectURL(url);
  }
}
