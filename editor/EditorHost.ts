import type { ComponentType } from 'react';
import type * as Y from 'yjs';
import type { Awareness } from 'y-protocols/awareness';

/** A page as the editor shows it: in pickers, page blocks, mentions and breadcrumbs. */
export interface PageSummary {
  readonly id: string;
  readonly title: string;
  readonly icon: string | null;
  readonly isDatabase: boolean;
}

/** Someone a person mention can name. */
export interface Person {
  readonly id: string;
  readonly name: string;
}

/** A file stored on this device. */
export interface UploadResult {
  /** The "local:" reference. */
  readonly src: string;
  readonly name: string;
  readonly size: number;
}

/** Link preview data for a bookmark. */
export interface Unfurled {
  readonly title: string | null;
  readonly description: string | null;
  readonly image: string | null;
  readonly icon: string | null;
}

/** A counted handle on an open shared document; release it when the view goes away. */
export interface SharedDocHandle {
  readonly doc: Y.Doc;
  readonly ready: Promise<Y.Doc>;
  release(): void;
}

/** The current user as collaborators see them. */
export interface PresenceUser {
  readonly id: string;
  readonly name: string;
  readonly color: string;
}

/** The presence channel of a page document and who we are on it. */
export interface Presence {
  readonly awareness: Awareness;
  readonly user: PresenceUser;
}

/** Where new comments start. */
export interface CommentRequests {
  onSelection(from: number, to: number, quote: string): void;
  onBlock(blockId: string): void;
}

/** What the database view inside a `database` block is given. */
export interface DatabaseBlockProps {
  readonly databaseId: string | null;
  readonly viewSet: string;
  readonly editable: boolean;
  setDatabaseId(id: string): void;
}

/** Databases as a page editor reaches them; the first view's shape belongs to the database store. */
export interface EditorDatabases {
  readonly Block: ComponentType<DatabaseBlockProps>;
  createInline(view: unknown): string;
  createFullPage(view: unknown): string;
}

/** The services one page editor, its block views and its nested editors ask of the workspace. */
export interface EditorHost {
  readonly pageId: string;
  getPage(id: string): PageSummary | undefined;
  subscribe(listener: () => void): () => void;
  getVersion(): number;
  ancestors(id: string): readonly PageSummary[];
  searchPages(query: string, limit?: number): readonly PageSummary[];
  createPage(parentId: string | null, title?: string): string;
  openPage(id: string, blockId?: string): void;
  people(): readonly Person[];
  uploadFile(file: File): Promise<UploadResult>;
  resolveFile(src: string): Promise<string>;
  unfurl(url: string): Promise<Unfurled | null>;
  acquireSyncedDoc(syncedId: string): SharedDocHandle;
  moveBlocksToPage(pageId: string, blocks: readonly unknown[]): void;
  blockLink(pageId: string, blockId: string): string;
  notify(message: string): void;
  presence(): Presence | null;
  readonly comments: CommentRequests;
  readonly databases: EditorDatabases;
}
