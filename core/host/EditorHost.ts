import type { FileHold } from '../../files';
import type { ComponentType } from 'react';
import type { Awareness } from 'y-protocols/awareness';
import type { DocHandle } from '../storage';
import type { Block } from '../blocks';
import type { PageRecord } from '../workspace';
import type { EditorFeatures } from './features';

/** What a page picker or link shows of a page. */
export interface PageSummary {
  readonly id: string;
  readonly title: string;
  readonly icon: string | null;
  /** True when the page hosts a full-page database. */
  readonly isDatabase: boolean;
}

/** A person who can be mentioned or named as an author. */
export interface Person {
  readonly id: string;
  readonly name: string;
}

/** What storing a file on this device gives back. */
export interface UploadResult {
  /** A "local:" reference to the stored file. */
  readonly src: string;
  readonly name: string;
  readonly size: number;
}

/** Link preview data for a bookmark. */
export interface LinkPreview {
  readonly title: string | null;
  readonly description: string | null;
  readonly image: string | null;
  readonly icon: string | null;
}

/** A counted handle on an open shared document. */
export type SharedDocHandle = DocHandle;

/** Who is looking at a shared page, for collaborator carets. */
export interface PagePresence {
  readonly awareness: Awareness;
  readonly user: { readonly id: string; readonly name: string; readonly color: string };
}

/** What the database block needs from its host. */
export interface DatabaseBlockProps {
  /** The database shown, or null while a linked view has none chosen. */
  readonly databaseId: string | null;
  readonly viewSet: string;
  readonly editable: boolean;
  /** The whole body of the database's own page, drawn without the title line. */
  readonly fullPage?: boolean;
  setDatabaseId(id: string): void;
}

/** What the property list at the top of a row's or template's page is given. */
export interface RowPropertiesProps {
  readonly page: PageRecord;
  readonly readOnly: boolean;
}

/** The layouts a new database can start with. */
export type DatabaseLayout = 'table' | 'board' | 'list' | 'gallery' | 'calendar' | 'timeline' | 'chart';

/** The services one page editor, its block views and nested editors ask of the workspace. */
export interface EditorHost {
  /** The page this host serves. */
  readonly pageId: string;
  /** Which larger features the editor offers controls for. */
  readonly features: EditorFeatures;
  getPage(id: string): PageSummary | undefined;
  subscribe(listener: () => void): () => void;
  getVersion(): number;
  /** From the top level down to the parent. */
  ancestors(id: string): PageSummary[];
  searchPages(query: string, limit?: number): PageSummary[];
  createPage(parentId: string | null, title?: string): string;
  openPage(id: string, blockId?: string): void;
  people(): Person[];
  /** Who is using the app, as comments name their author. */
  currentUser(): Person;
  /** The locale dates and names are shown in; undefined for the platform's own. */
  locale(): string | undefined;
  uploadFile(file: File): Promise<UploadResult>;
  resolveFile(src: string): Promise<string>;
  /** A displayable address that stays valid until the view releases it. */
  holdFile(src: string): FileHold;
  unfurl(url: string): Promise<LinkPreview | null>;
  acquireSyncedDoc(syncedId: string): SharedDocHandle;
  moveBlocksToPage(pageId: string, blocks: readonly Block[]): Promise<void>;
  blockLink(pageId: string, blockId: string): string;
  notify(message: string): void;
  presence(): PagePresence | null;
  readonly comments: {
    /** Starts a comment on a passage, its ends encoded as positions relative to the shared content. */
    onSelection(range: { readonly from: string; readonly to: string }, quote: string): void;
    onBlock(blockId: string): void;
  };
  readonly databases: {
    readonly Block: ComponentType<DatabaseBlockProps>;
    readonly RowProperties: ComponentType<RowPropertiesProps>;
    /** The layouts this build can draw; new databases are offered only in these. */
    readonly layouts: readonly DatabaseLayout[];
    createInline(view: DatabaseLayout): string;
    createFullPage(view: DatabaseLayout): string;
  };
}
