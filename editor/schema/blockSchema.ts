import { getSchema, type AnyExtension } from '@tiptap/core';
import type { Schema } from '@tiptap/pm/model';
import StarterKit from '@tiptap/starter-kit';
import { TaskItem, TaskList } from '@tiptap/extension-list';
import { Table, TableRow } from '@tiptap/extension-table';
import { Cell, HeaderCell } from './tableCells';
import { safeUrl } from './safeUrl';
import { PageLink } from './link';
import { CodeBlock } from './codeBlock';
import { Details, DetailsContent, DetailsSummary } from './details';
import { Callout } from './callout';
import { Media } from './media';
import { Bookmark, Embed } from './linkBlocks';
import { Column, ColumnList } from './columns';
import { Breadcrumb, ButtonBlock, DatabaseBlock, PageBlock, SyncedBlock, Toc } from './workspaceBlocks';
import { Mention } from './mention';
import { BlockMath, InlineMath } from './math';
import { BgColor, TextColor } from './colorMarks';
import { BlockColor } from './blockColor';
import { BlockIds } from './blockIds';

/**
 * Every node and mark of a page body, with its attributes, defaults and HTML form, plus the block colours
 * and ids, in the order the editor installs them.
 */
export function blockSchemaExtensions(): AnyExtension[] {
  return [
    StarterKit.configure({
      heading: { levels: [1, 2, 3] },
      codeBlock: false,
      // Undo belongs to the shared document's own undo manager.
      undoRedo: false,
      dropcursor: { color: 'var(--accent)', width: 3, class: 'drop-cursor' },
      link: false,
    }),
    PageLink.configure({
      openOnClick: false,
      autolink: true,
      linkOnPaste: true,
      defaultProtocol: 'https',
      isAllowedUri: (url) => safeUrl(url) !== null,
    }),
    CodeBlock,
    TaskList,
    TaskItem.configure({ nested: true }),
    Details,
    DetailsSummary,
    DetailsContent,
    Callout,
    Media,
    Bookmark,
    Embed,
    ColumnList,
    Column,
    Toc,
    Breadcrumb,
    PageBlock,
    DatabaseBlock,
    SyncedBlock,
    ButtonBlock,
    Mention,
    Table.configure({ resizable: true, cellMinWidth: 80 }),
    TableRow,
    HeaderCell,
    Cell,
    BlockMath,
    InlineMath,
    TextColor,
    BgColor,
    BlockColor,
    BlockIds,
  ];
}

let cached: Schema | null = null;

/** The page schema, for reading and writing page bodies without an editor (import, export, tests). */
export function blockSchema(): Schema {
  cached ??= getSchema(blockSchemaExtensions());
  return cached;
}
