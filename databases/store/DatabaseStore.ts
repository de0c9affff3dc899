import type * as Y from 'yjs';
import type { WorkspaceStore } from '../../core/workspace';

/** A person the databases can name. */
export interface DatabasePerson {
  readonly id: string;
  readonly name: string;
}

/** The services the database store asks of the application. */
export interface DatabaseEffects {
  toast(message: string): void;
  webhook(url: string, payload: unknown): Promise<void>;
  openUrl(url: string): void;
  copyContent(fromPageId: string, toPageId: string): Promise<void>;
  person(id: string): DatabasePerson | undefined;
  pageUrl(id: string): string;
}

/** What a new database starts as. */
export interface NewDatabase {
  /** The host page of an inline database; a full-page database gets a new one. */
  readonly hostPageId?: string;
  readonly parentId: string | null;
  readonly inline: boolean;
  readonly name?: string;
  readonly view?: string;
}

/**
 * The database store as far as the workspace core calls it. Databases are not built in
 * this form: nothing is detached, and creating one fails with a message the user sees.
 */
export class DatabaseStore {
  constructor(
    readonly doc: Y.Doc,
    readonly store: WorkspaceStore,
    readonly effects: DatabaseEffects,
  ) {}

  /** Marks the inline databases of a page detached or attached by whether its blocks show them. */
  syncInlinePresence(_hostPageId: string, _databaseIds: readonly string[]): void {}

  /** Whether a database is inline and no block of its host page shows it. */
  isDetached(_databaseId: string): boolean {
    return false;
  }

  /** Creates a database. */
  create(_options: NewDatabase): { readonly id: string; readonly hostPageId: string } {
    throw new Error('Databases aren’t available in this version yet');
  }
}
