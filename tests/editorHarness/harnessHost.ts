import type { EditorHost, PageSummary } from '../../core/app';
import type { Block } from '../../core/blocks';
import { HarnessDatabase } from './HarnessDatabase';

/** What the harness host did, for the Chromium checks to read. */
export interface HarnessRecord {
  readonly notices: string[];
  readonly opened: string[];
  readonly moved: { pageId: string; blocks: readonly Block[] }[];
}

/**
 * A small workspace for the editor harness: three pages to find, new pages kept in
 * memory, moves recorded (a move to "Locked" fails), stored files from `files` (address to
 * displayable address). Comments and databases are switched off, as in a build without them: nothing
 * offers to start one, and a database block already on a page draws as a quiet frame.
 */
export function harnessHost(pageId: string, record: HarnessRecord, files: ReadonlyMap<string, string> = new Map()): EditorHost {
  const pages: PageSummary[] = [
    { id: pageId, title: 'Harness', icon: null, isDatabase: false },
    { id: 'plans000001', title: 'Plans', icon: '🗺️', isDatabase: false },
    { id: 'notes000001', title: 'Notes', icon: null, isDatabase: false },
    { id: 'locked00001', title: 'Locked', icon: null, isDatabase: false },
  ];
  let version = 0;
  const unavailable = (): never => {
    throw new Error('No databases in the harness');
  };
  const host: EditorHost = {
    pageId,
    features: { databases: false, comments: false, mentions: true },
    getPage: (id: string) => pages.find((page) => page.id === id),
    subscribe: () => () => {},
    getVersion: () => version,
    ancestors: (id: string) => (id === pageId ? [] : [pages[0]!]),
    searchPages: (query: string, limit = 10) => pages.filter((page) => page.title.toLowerCase().includes(query.toLowerCase())).slice(0, limit),
    createPage: (_parentId: string | null, title = '') => {
      const id = `new${String(pages.length).padStart(9, '0')}`;
      pages.push({ id, title, icon: null, isDatabase: false });
      version += 1;
      return id;
    },
    openPage: (id: string) => record.opened.push(id),
    people: () => [{ id: 'me', name: 'You' }],
    locale: () => 'en-US',
    currentUser: () => ({ id: 'me', name: 'You' }),
    uploadFile: (file: File) => Promise.resolve({ src: `local:${file.name}`, name: file.name, size: file.size }),
    resolveFile: (src: string) => Promise.resolve(files.get(src) ?? src),
    holdFile: (src: string) => ({ url: Promise.resolve(files.get(src) ?? src), release: () => undefined }),
    unfurl: () => Promise.resolve(null),
    acquireSyncedDoc: () => {
      throw new Error('No synced blocks in the harness');
    },
    moveBlocksToPage: (target: string, blocks: readonly Block[]) => {
      if (target === 'locked00001') return Promise.reject(new Error('The page is locked'));
      record.moved.push({ pageId: target, blocks });
      return Promise.resolve();
    },
    blockLink: (page: string, block: string) => `${location.origin}/#/page/${page}?block=${block}`,
    notify: (message: string) => record.notices.push(message),
    presence: () => null,
    comments: { onSelection: () => undefined, onBlock: () => undefined },
    databases: { Block: HarnessDatabase, RowProperties: () => null, layouts: [], createInline: unavailable, createFullPage: unavailable },
  };
  return host;
}
