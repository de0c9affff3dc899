import type { Attribute } from '@tiptap/core';
import { safeUrl } from './safeUrl';
import { clampBlockSize } from './blockSize';

/** How an attribute's HTML text is read: as text, a decimal number, a block size in pixels (kept in range), or a link-like address. */
export type DataAttributeKind = 'text' | 'number' | 'size' | 'url';

/** One attribute of a node written as an HTML "data-" attribute. */
export interface DataAttribute {
  readonly default: unknown;
  readonly kind?: DataAttributeKind;
}

/** The HTML attribute that carries a node attribute: "data-" and its lower-cased name. */
export function dataName(name: string): string {
  return `data-${name.toLowerCase()}`;
}

function read(raw: string, kind: DataAttributeKind): unknown {
  switch (kind) {
    case 'text':
      return raw;
    case 'number': {
      const value = Number.parseFloat(raw);
      return Number.isFinite(value) ? value : null;
    }
    case 'size':
      return clampBlockSize(raw);
    case 'url':
      return safeUrl(raw);
    default: {
      const never: never = kind;
      return never;
    }
  }
}

/**
 * Attributes stored as "data-" attributes in HTML: omitted when null, read back with the default when
 * missing; link-like ones keep only safe addresses both ways.
 */
export function dataAttributes(definitions: Readonly<Record<string, DataAttribute>>): Record<string, Attribute> {
  const attributes: Record<string, Attribute> = {};
  for (const [name, { default: fallback, kind = 'text' }] of Object.entries(definitions)) {
    const html = dataName(name);
    attributes[name] = {
      default: fallback,
      parseHTML: (element) => {
        const raw = element.getAttribute(html);
        return raw === null ? null : read(raw, kind);
      },
      renderHTML: (attrs) => {
        const value: unknown = attrs[name];
        if (value === null || value === undefined) return {};
        const size = kind === 'size' ? clampBlockSize(value) : null;
        const text = kind === 'url' ? safeUrl(value) : kind === 'size' ? (size === null ? null : String(size)) : String(value);
        return text === null ? {} : { [html]: text };
      },
    };
  }
  return attributes;
}
