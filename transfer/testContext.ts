import type { Block } from '../core/blocks';
import type { DatabaseTable, ExportContext } from './exportContext';

/** A serialisation context over fixed pages, databases and synced contents, for tests. */
export function fixedContext(
  options: {
    pages?: Record<string, { title: string; href: string }>;
    databases?: Record<string, DatabaseTable>;
    synced?: Record<string, readonly Block[]>;
    files?: Record<string, string>;
  } = {},
): ExportContext {
  return {
    pageLink: (id) => options.pages?.[id] ?? null,
    fileUrl: (src) => options.files?.[src] ?? src,
    database: (id) => options.databases?.[id] ?? null,
    synced: (id) => options.synced?.[id] ?? [],
  };
}

/** A text run with the given marks. */
export function text(value: string, ...marks: (string | { type: string; attrs: Record<string, unknown> })[]): Block {
  return { type: 'text', text: value, marks: marks.map((mark) => (typeof mark === 'string' ? { type: mark } : mark)) };
}

/** A paragraph of the given runs. */
export function para(...content: Block[]): Block {
  return { type: 'paragraph', content };
}
