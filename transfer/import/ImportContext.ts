import type { DocRegistry } from '../../core/storage';
import type { WorkspaceStore } from '../../core/workspace';
import type { DatabaseStore } from '../../databases/store';
import type { FileStore } from '../../files';
import type { SearchIndex } from '../../search';
import { baseName, extension } from './importPaths';

/** The parts of the open workspace an import writes to. */
export interface ImportWorkspace {
  readonly store: WorkspaceStore;
  readonly dbs: DatabaseStore;
  readonly registry: Pick<DocRegistry, 'with'>;
  readonly files: Pick<FileStore, 'storeBytes'>;
  readonly index: Pick<SearchIndex, 'setText'>;
}

/** What an import made: the pages right under its parent, counts, and notes on what it skipped. */
export interface ImportStats {
  readonly rootIds: string[];
  pages: number;
  databases: number;
  files: number;
  readonly warnings: string[];
}

/** How far an import has come, as work done out of work known. */
export type ImportProgress = (done: number, total: number) => void;

/** A page made from an imported file. */
export interface ImportedPage {
  readonly id: string;
  readonly title: string;
}

/** A stored attachment: its "local:" reference and its file name. */
export interface StoredAttachment {
  readonly src: string;
  readonly name: string;
}

const UTF8 = new TextDecoder('utf-8', { fatal: true });
// What older editors on one desktop system save text as; every byte has a reading.
const LEGACY = new TextDecoder('windows-1252');

/** The state of one import run: the gathered files, the pages made from them, the files stored, the counts. */
export class ImportContext {
  /** Path without extension → the page or database page made from that file. */
  readonly pageByPath = new Map<string, ImportedPage>();
  readonly stats: ImportStats = { rootIds: [], pages: 0, databases: 0, files: 0, warnings: [] };
  private readonly savedFiles = new Map<string, Promise<StoredAttachment>>();

  constructor(
    readonly workspace: ImportWorkspace,
    /** The gathered files, path → bytes, in gathering order. */
    readonly vfs: ReadonlyMap<string, Uint8Array>,
    readonly parentId: string | null,
    private readonly onProgress: ImportProgress = () => {},
  ) {}

  /** The gathered paths with one of the extensions, in gathering order. */
  paths(...extensions: string[]): string[] {
    return [...this.vfs.keys()].filter((path) => extensions.includes(extension(path)));
  }

  /** A gathered file's text: UTF-8, or read as a legacy encoding with a note when it is not UTF-8. */
  text(path: string): string {
    const bytes = this.vfs.get(path) ?? new Uint8Array();
    try {
      return UTF8.decode(bytes);
    } catch {
      this.warn(`${baseName(path)} isn't UTF-8 text; it was read as Windows-1252.`);
      return LEGACY.decode(bytes);
    }
  }

  /** Stores a gathered file once and returns its reference; null when the path was not gathered. */
  storeOnce(path: string): Promise<StoredAttachment> | null {
    const bytes = this.vfs.get(path);
    if (!bytes) return null;
    let saved = this.savedFiles.get(path);
    if (!saved) {
      const name = baseName(path);
      saved = this.workspace.files.storeBytes(bytes, name).then((stored) => {
        this.stats.files++;
        return { src: stored.src, name };
      });
      // A failed store is tried again by the next reference rather than failing it too.
      saved.catch(() => this.savedFiles.delete(path));
      this.savedFiles.set(path, saved);
    }
    return saved;
  }

  /** Notes something the import left out or changed. */
  warn(text: string): void {
    this.stats.warnings.push(text);
  }

  /** Reports progress and lets the window draw and answer before the next piece of work. */
  async step(done: number, total: number): Promise<void> {
    this.onProgress(done, total);
    await new Promise<void>((resolve) => setTimeout(resolve, 0));
  }
}
