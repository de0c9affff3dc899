import * as Y from 'yjs';
import { newId } from '../../core/ids';
import { Listeners } from '../../core/state';
import { decodeAnchor, decodeMessage, storedQuote, type CommentAnchor, type CommentAuthor, type CommentMessage, type CommentThread } from './records';

/** What a new message says and whom it mentions. */
export interface MessageInput {
  readonly text: string;
  readonly mentions: readonly string[];
}

/**
 * The only writer of a page document's "comments" map: threads of messages anchored to text,
 * a block or the page, served as cached records in order of creation.
 */
export class CommentStore {
  /** The store's clock, in milliseconds since the epoch. */
  now: () => number = Date.now;

  private readonly map: Y.Map<Y.Map<unknown>>;
  private readonly listeners = new Listeners();
  private version = 0;
  private cached: readonly CommentThread[] | null = null;
  // A thread's record stays the same object while its map is unchanged.
  private readonly records = new WeakMap<Y.Map<unknown>, { readonly key: string; readonly thread: CommentThread | null }>();

  constructor(readonly doc: Y.Doc) {
    this.map = doc.getMap('comments');
    this.map.observeDeep(this.onChange);
  }

  /** Stops following the document. */
  dispose(): void {
    this.map.unobserveDeep(this.onChange);
    this.listeners.clear();
  }

  /** The change counter: one more after every transaction that changed a thread. */
  readonly getVersion = (): number => this.version;

  /** Calls the listener after every change; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  /** Every thread that has messages, oldest first. */
  threads(): readonly CommentThread[] {
    if (this.cached) return this.cached;
    const threads: CommentThread[] = [];
    for (const entry of this.map.values()) {
      if (!(entry instanceof Y.Map)) continue;
      const thread = this.record(entry);
      if (thread) threads.push(thread);
    }
    threads.sort((a, b) => a.createdAt - b.createdAt || (a.id < b.id ? -1 : 1));
    this.cached = Object.freeze(threads);
    return this.cached;
  }

  /** One thread, or undefined. */
  thread(id: string): CommentThread | undefined {
    return this.threads().find((thread) => thread.id === id);
  }

  /** Starts a thread with its first message; returns the thread id. */
  create(anchor: CommentAnchor, message: MessageInput, author: CommentAuthor): string {
    const id = newId('thread');
    const stored = anchor.kind === 'text' ? { ...anchor, quote: storedQuote(anchor.quote) } : anchor;
    this.doc.transact(() => {
      const thread = new Y.Map<unknown>();
      const messages = new Y.Array<CommentMessage>();
      messages.push([this.message(message, author)]);
      thread.set('id', id);
      thread.set('anchor', stored);
      thread.set('resolved', false);
      thread.set('createdAt', this.now());
      thread.set('createdBy', author.id);
      thread.set('messages', messages);
      this.map.set(id, thread);
    }, this);
    return id;
  }

  /** Appends a message; a resolved thread opens again. */
  reply(threadId: string, message: MessageInput, author: CommentAuthor): void {
    const thread = this.entryOrThrow(threadId);
    this.doc.transact(() => {
      this.messagesOf(thread).push([this.message(message, author)]);
      if (thread.get('resolved') === true) thread.set('resolved', false);
    }, this);
  }

  /** Resolves or reopens a thread. */
  setResolved(threadId: string, resolved: boolean): void {
    const thread = this.entryOrThrow(threadId);
    if ((thread.get('resolved') === true) === resolved) return;
    this.doc.transact(() => thread.set('resolved', resolved), this);
  }

  /** Removes a message; the thread goes with its last one. */
  deleteMessage(threadId: string, messageId: string): void {
    const thread = this.entryOrThrow(threadId);
    const messages = this.messagesOf(thread);
    const at = messages.toArray().findIndex((message) => decodeMessage(message)?.id === messageId);
    if (at < 0) return;
    this.doc.transact(() => {
      messages.delete(at, 1);
      if (messages.length === 0) this.map.delete(threadId);
    }, this);
  }

  private message({ text, mentions }: MessageInput, author: CommentAuthor): CommentMessage {
    return { id: newId('message'), authorId: author.id, authorName: author.name, text, mentions: [...mentions], createdAt: this.now() };
  }

  private messagesOf(thread: Y.Map<unknown>): Y.Array<unknown> {
    const messages = thread.get('messages');
    if (messages instanceof Y.Array) return messages;
    const fresh = new Y.Array<unknown>();
    this.doc.transact(() => thread.set('messages', fresh), this);
    return fresh;
  }

  private entryOrThrow(id: string): Y.Map<unknown> {
    const entry = this.map.get(id);
    if (!(entry instanceof Y.Map)) throw new RangeError(`Unknown comment thread ${id}`);
    return entry;
  }

  private record(entry: Y.Map<unknown>): CommentThread | null {
    const messagesValue = entry.get('messages');
    const rawMessages = messagesValue instanceof Y.Array ? messagesValue.toArray() : [];
    const key = JSON.stringify([entry.toJSON(), rawMessages]);
    const known = this.records.get(entry);
    if (known?.key === key) return known.thread;
    const messages = rawMessages.map(decodeMessage).filter((message): message is CommentMessage => message !== null);
    const id = entry.get('id');
    const createdAt = entry.get('createdAt');
    const createdBy = entry.get('createdBy');
    const thread: CommentThread | null =
      typeof id === 'string' && messages.length > 0
        ? Object.freeze({
            id,
            anchor: decodeAnchor(entry.get('anchor')),
            resolved: entry.get('resolved') === true,
            createdAt: typeof createdAt === 'number' ? createdAt : 0,
            createdBy: typeof createdBy === 'string' ? createdBy : '',
            messages: Object.freeze(messages),
          })
        : null;
    this.records.set(entry, { key, thread });
    return thread;
  }

  // Deep observers run once per transaction, after it ends: one version and one notice per change.
  private readonly onChange = (): void => {
    this.cached = null;
    this.version += 1;
    this.listeners.notify();
  };
}
