import type { Node as PmNode } from '@tiptap/pm/model';
import { atomBlock } from './atomBlock';
import { safeMediaSrc } from './safeUrl';
import { mediaAlign } from './mediaAlign';
import { mediaView } from '../views/mediaView';

/** The kinds of media block. */
export const MEDIA_KINDS = ['image', 'video', 'audio', 'file'] as const;

const KIND_LABELS: Readonly<Record<string, string>> = { image: 'Image', video: 'Video', audio: 'Audio', file: 'File' };

function mediaKind(raw: unknown): string | null {
  return typeof raw === 'string' && (MEDIA_KINDS as readonly string[]).includes(raw) ? raw : null;
}

function mediaChildren(node: PmNode) {
  const kind = String(node.attrs.kind);
  const src = safeMediaSrc(node.attrs.src, kind);
  const name = typeof node.attrs.name === 'string' && node.attrs.name !== '' ? node.attrs.name : null;
  if (kind === 'image' && src !== null && !src.startsWith('local:')) {
    return [['img', { src, alt: String(node.attrs.caption ?? '') }] as const];
  }
  if (src === null) return [['span', {}, name ?? 'File'] as const];
  return [['a', { href: src }, name ?? src] as const];
}

/** An image, video, audio clip or file, stored by address (http(s), an inline picture, or "local:"). */
export const Media = atomBlock(
  {
    name: 'media',
    attributes: {
      name: { default: null },
      size: { default: null, kind: 'number' },
      caption: { default: '' },
      width: { default: null, kind: 'size' },
    },
    customAttributes: () => ({
      kind: {
        default: 'image',
        parseHTML: (el) => mediaKind(el.getAttribute('data-kind')),
        renderHTML: (attrs) => ({ 'data-kind': mediaKind(attrs.kind) ?? 'image' }),
      },
      align: {
        default: null,
        parseHTML: (el) => mediaAlign(el.getAttribute('data-align')),
        renderHTML: (attrs) => {
          const align = mediaAlign(attrs.align);
          return align === null ? {} : { 'data-align': align };
        },
      },
      src: {
        default: null,
        parseHTML: (el) => safeMediaSrc(el.getAttribute('data-src'), el.getAttribute('data-kind') ?? 'image'),
        renderHTML: (attrs) => {
          const src = safeMediaSrc(attrs.src, attrs.kind);
          return src === null ? {} : { 'data-src': src };
        },
      },
    }),
    children: mediaChildren,
    parseRules: () => [
      {
        tag: 'img[src]',
        getAttrs: (el) => {
          // Stored files are named through the media block's own form, never by a bare image.
          const src = safeMediaSrc(el.getAttribute('src'), 'image');
          return src === null || src.startsWith('local:') ? false : { kind: 'image', src, caption: el.getAttribute('alt') ?? '' };
        },
      },
      ...(['video', 'audio'] as const).map((kind) => ({
        tag: `${kind}[src]`,
        getAttrs: (el: HTMLElement) => {
          const src = safeMediaSrc(el.getAttribute('src'), kind);
          return src === null ? false : { kind, src };
        },
      })),
    ],
    describe: (node) => {
      const label = KIND_LABELS[String(node.attrs.kind)] ?? 'File';
      const name = node.attrs.name || node.attrs.caption;
      return name ? `${label} · ${String(name)}` : node.attrs.src ? label : `${label} · nothing added yet`;
    },
    view: mediaView,
  },
  'figure',
);
