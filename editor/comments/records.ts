/** Where a thread is attached; text ends are encoded relative positions in the page document. */
export type CommentAnchor =
  | { readonly kind: 'page' }
  | { readonly kind: 'block'; readonly blockId: string }
  | { readonly kind: 'text'; readonly quote: string; readonly from: string; readonly to: string };

/** One message of a thread. */
export interface CommentMessage {
  readonly id: string;
  readonly authorId: string;
  readonly authorName: string;
  readonly text: string;
  /** Members mentioned in the text. */
  readonly mentions: readonly string[];
  readonly createdAt: number;
}

/** A comment thread with at least one message. */
export interface CommentThread {
  readonly id: string;
  readonly anchor: CommentAnchor;
  readonly resolved: boolean;
  readonly createdAt: number;
  readonly createdBy: string;
  readonly messages: readonly CommentMessage[];
}

/** Who writes a comment. */
export interface CommentAuthor {
  readonly id: string;
  readonly name: string;
}

const QUOTE_LIMIT = 300;

/** A text anchor's quote as stored: its first 300 characters. */
export function storedQuote(quote: string): string {
  return quote.slice(0, QUOTE_LIMIT);
}

const isString = (value: unknown): value is string => typeof value === 'string';

/** Reads a stored anchor; anything unreadable counts as the page. */
export function decodeAnchor(value: unknown): CommentAnchor {
  if (typeof value !== 'object' || value === null) return { kind: 'page' };
  const anchor = value as Record<string, unknown>;
  if (anchor.kind === 'block' && isString(anchor.blockId)) return { kind: 'block', blockId: anchor.blockId };
  if (anchor.kind === 'text' && isString(anchor.from) && isString(anchor.to)) {
    return { kind: 'text', quote: isString(anchor.quote) ? anchor.quote : '', from: anchor.from, to: anchor.to };
  }
  return { kind: 'page' };
}

/** Reads a stored message; null when it lacks what a message needs. */
export function decodeMessage(value: unknown): CommentMessage | null {
  if (typeof value !== 'object' || value === null) return null;
  const message = value as Record<string, unknown>;
  if (!isString(message.id) || !isString(message.text)) return null;
  return {
    id: message.id,
    authorId: isString(message.authorId) ? message.authorId : '',
    authorName: isString(message.authorName) ? message.authorName : '',
    text: message.text,
    mentions: Array.isArray(message.mentions) ? message.mentions.filter(isString) : [],
    createdAt: typeof message.createdAt === 'number' ? message.createdAt : 0,
  };
}

const MEMBER_COLORS = ['#e16259', '#d9730d', '#cb912f', '#448361', '#337ea9', '#9065b0', '#c14c8a', '#2383e2', '#0f7b6c', '#ad1a72'];

/** The colour of a member's avatar, fixed by their id. */
export function memberColor(id: string): string {
  let h = 0;
  for (let i = 0; i < id.length; i += 1) h = (h * 31 + id.charCodeAt(i)) >>> 0;
  return MEMBER_COLORS[h % MEMBER_COLORS.length] ?? MEMBER_COLORS[0]!;
}
