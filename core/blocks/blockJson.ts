/** A mark on a text run: its name and, only when it has any, its attributes. */
export interface BlockMark {
  readonly type: string;
  readonly attrs?: Readonly<Record<string, unknown>>;
}

/**
 * A node of block JSON: a block with its type, stored attributes and child blocks, or a text
 * run (`type` "text") with its `text` and `marks`.
 */
export interface Block {
  readonly type: string;
  readonly attrs?: Readonly<Record<string, unknown>>;
  readonly content?: readonly Block[];
  readonly text?: string;
  readonly marks?: readonly BlockMark[];
}

/** The plain text of one top-level block. */
export interface BlockText {
  readonly type: string;
  readonly text: string;
}

/** Whether a value is a record of named fields (not an array, not null). */
export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}
