import type { Editor, JSONContent, Range } from '@tiptap/core';
import type { DatabaseLayout, EditorHost } from '../../core/app';
import { newId } from '../../core/ids';
import { insertBlocks, publishEditorEvent, runCommand, turnInto, type TurnIntoKind } from '../commands';


/** The groups of the slash menu. */
export type SlashGroup = 'Basic blocks' | 'Database' | 'Media' | 'Embeds' | 'Advanced blocks' | 'Inline';

/** One entry of the slash menu. */
export interface SlashItem {
  readonly id: string;
  readonly label: string;
  readonly description: string;
  /** The icon's key; the menu draws it. */
  readonly icon: string;
  readonly group: SlashGroup;
  readonly keywords: readonly string[];
  /** The Markdown shortcut that makes the same block. */
  readonly hint?: string;
  readonly turnInto?: TurnIntoKind;
  /** When present, the item is offered only with a host for which this is true. */
  readonly available?: (host: EditorHost) => boolean;
  /** Performs the item; `range` is the typed "/" and query, which goes first. */
  readonly run: (editor: Editor, host: EditorHost | null, range: Range) => void;
}

/** The services of the host that stand behind the database items, while databases are offered. */
function databasesOf(host: EditorHost): EditorHost['databases'] | undefined {
  return host.features.databases ? host.databases : undefined;
}

const offersDatabases = (host: EditorHost): boolean => databasesOf(host) !== undefined;
const offersMentions = (host: EditorHost): boolean => host.features.mentions;

function turnItem(
  id: TurnIntoKind,
  label: string,
  description: string,
  icon: string,
  keywords: readonly string[],
  hint?: string,
): SlashItem {
  return {
    id,
    label,
    description,
    icon,
    group: 'Basic blocks',
    keywords,
    ...(hint === undefined ? {} : { hint }),
    turnInto: id,
    run: (editor, _host, range) => {
      editor.chain().focus().deleteRange(range).run();
      runCommand(editor, turnInto(id));
    },
  };
}

function insertItem(
  id: string,
  label: string,
  description: string,
  icon: string,
  group: SlashGroup,
  keywords: readonly string[],
  content: () => JSONContent[],
  hint?: string,
): SlashItem {
  return {
    id,
    label,
    description,
    icon,
    group,
    keywords,
    ...(hint === undefined ? {} : { hint }),
    run: (editor, _host, range) => {
      editor.commands.focus();
      runCommand(editor, insertBlocks(content(), range));
    },
  };
}

const emptyParagraph = (): JSONContent => ({ type: 'paragraph' });
const cell = (type: 'tableCell' | 'tableHeader'): JSONContent => ({ type, content: [emptyParagraph()] });
const row = (type: 'tableCell' | 'tableHeader'): JSONContent => ({ type: 'tableRow', content: [cell(type), cell(type), cell(type)] });

/** Inserts a block that opens a page and then opens it. */
function insertPageBlock(editor: Editor, range: Range, pageId: string, host: EditorHost): void {
  editor.commands.focus();
  runCommand(editor, insertBlocks([{ type: 'pageBlock', attrs: { pageId, kind: 'child' } }], range));
  host.openPage(pageId);
}

/** Replaces the range with text typed as if by the user, so that suggestion menus open on it. */
function typeText(editor: Editor, range: Range, text: string): void {
  editor.chain().focus().deleteRange(range).insertContent(text).run();
}

const DATABASE_FAMILY: readonly { view: DatabaseLayout; label: string; description: string; keywords: readonly string[] }[] = [
  { view: 'table', label: 'Table', description: 'Add an inline table database.', keywords: ['table', 'spreadsheet', 'grid'] },
  { view: 'board', label: 'Board', description: 'Add a kanban board.', keywords: ['board', 'kanban', 'columns'] },
  { view: 'gallery', label: 'Gallery', description: 'Add a gallery of cards.', keywords: ['gallery', 'cards', 'grid'] },
  { view: 'list', label: 'List', description: 'Add a minimal list database.', keywords: ['list'] },
  { view: 'calendar', label: 'Calendar', description: 'Add a calendar database.', keywords: ['calendar', 'month', 'schedule'] },
  { view: 'timeline', label: 'Timeline', description: 'Add a timeline (Gantt) database.', keywords: ['timeline', 'gantt', 'roadmap'] },
  { view: 'chart', label: 'Chart', description: 'Add a chart of a database.', keywords: ['chart', 'graph', 'bar', 'donut', 'line'] },
];

/** The services whose links can be embedded, in menu order. */
export const EMBED_PROVIDERS = [
  'YouTube',
  'Vimeo',
  'Loom',
  'Figma',
  'Google Maps',
  'Google Drive',
  'Spotify',
  'CodePen',
  'Miro',
  'Airtable',
  'Typeform',
  'Excalidraw',
] as const;

const databaseItems: SlashItem[] = DATABASE_FAMILY.map((family) => ({
  id: `db-${family.view}`,
  label: `${family.label} view`,
  description: family.description,
  icon: `db-${family.view}`,
  group: 'Database',
  keywords: ['database', 'inline', 'db', ...family.keywords],
  available: (host) => databasesOf(host)?.layouts.includes(family.view) ?? false,
  run: (editor, host, range) => {
    const databases = host && databasesOf(host);
    if (!databases) return;
    const databaseId = databases.createInline(family.view);
    editor.commands.focus();
    runCommand(editor, insertBlocks([{ type: 'database', attrs: { databaseId, viewSet: 'main' } }], range));
  },
}));

const mediaItem = (id: 'image' | 'video' | 'audio' | 'file', label: string, description: string, keywords: readonly string[]): SlashItem =>
  insertItem(id, label, description, id, 'Media', keywords, () => [{ type: 'media', attrs: { kind: id } }]);

const providerItems: SlashItem[] = EMBED_PROVIDERS.map((provider) =>
  insertItem(`embed-${provider}`, provider, `Embed from ${provider}.`, 'embed', 'Embeds', [provider.toLowerCase(), 'embed'], () => [
    { type: 'embed', attrs: { provider } },
  ]),
);

const columnItems: SlashItem[] = [2, 3, 4, 5].map((count) =>
  insertItem(
    `columns${count}`,
    `${count} columns`,
    `Create ${count} columns of blocks.`,
    'columns',
    'Advanced blocks',
    ['columns', 'layout', 'side by side', String(count)],
    () => [{ type: 'columnList', content: Array.from({ length: count }, () => ({ type: 'column', content: [emptyParagraph()] })) }],
  ),
);

/** Every block the slash menu offers, in menu order. */
export const BlockCatalogue: readonly SlashItem[] = [
  turnItem('paragraph', 'Text', 'Just start writing with plain text.', 'text', ['plain', 'paragraph', 'p']),
  {
    id: 'page',
    label: 'Page',
    description: 'Embed a sub-page inside this page.',
    icon: 'page',
    group: 'Basic blocks',
    keywords: ['subpage', 'new page', 'child'],
    run: (editor, host, range) => {
      if (!host) return;
      insertPageBlock(editor, range, host.createPage(host.pageId, ''), host);
    },
  },
  turnItem('todo', 'To-do list', 'Track tasks with a to-do list.', 'todo', ['todo', 'task', 'checkbox', 'check'], '[]'),
  turnItem('h1', 'Heading 1', 'Big section heading.', 'h1', ['title', 'h1', 'heading'], '#'),
  turnItem('h2', 'Heading 2', 'Medium section heading.', 'h2', ['subtitle', 'h2', 'heading'], '##'),
  turnItem('h3', 'Heading 3', 'Small section heading.', 'h3', ['h3', 'heading'], '###'),
  turnItem('bullet', 'Bulleted list', 'Create a simple bulleted list.', 'bullet', ['ul', 'unordered', 'bullet', 'list'], '-'),
  turnItem('numbered', 'Numbered list', 'Create a list with numbering.', 'numbered', ['ol', 'ordered', 'number', 'list'], '1.'),
  turnItem('toggle', 'Toggle list', 'Toggles can hide and show content inside.', 'toggle', ['toggle', 'collapse', 'details'], '>'),
  turnItem('quote', 'Quote', 'Capture a quote.', 'quote', ['blockquote', 'citation'], '"'),
  turnItem('callout', 'Callout', 'Make writing stand out.', 'callout', ['callout', 'note', 'info', 'aside']),
  insertItem('divider', 'Divider', 'Visually divide blocks.', 'divider', 'Basic blocks', ['hr', 'line', 'separator', 'rule'], () => [
    { type: 'horizontalRule' },
    emptyParagraph(),
  ], '---'),
  turnItem('code', 'Code', 'Capture a code snippet.', 'code', ['code', 'snippet', 'pre', 'program'], '```'),
  insertItem('table', 'Table', 'Add a simple table.', 'table', 'Basic blocks', ['table', 'grid', 'simple table'], () => [
    { type: 'table', content: [row('tableHeader'), row('tableCell'), row('tableCell')] },
  ]),
  {
    id: 'linkToPage',
    label: 'Link to page',
    description: 'Link to an existing page.',
    icon: 'link-page',
    group: 'Basic blocks',
    keywords: ['link', 'page link', 'reference'],
    run: (editor, _host, range) => {
      editor.chain().focus().deleteRange(range).run();
      publishEditorEvent(editor, { type: 'pageSearch', mode: 'link' });
    },
  },
  ...databaseItems,
  {
    id: 'db-page',
    label: 'Database – full page',
    description: 'Add a database as a sub-page.',
    icon: 'db-page',
    group: 'Database',
    keywords: ['database', 'full page', 'table', 'db'],
    available: offersDatabases,
    run: (editor, host, range) => {
      const databases = host && databasesOf(host);
      if (!host || !databases) return;
      insertPageBlock(editor, range, databases.createFullPage('table'), host);
    },
  },
  {
    ...insertItem('db-linked', 'Linked view of database', 'Show a view of an existing database.', 'db-linked', 'Database', ['database', 'linked', 'view', 'existing', 'db'], () => [
      { type: 'database', attrs: { databaseId: '', viewSet: `link:${newId('viewSet')}` } },
    ]),
    available: offersDatabases,
  },
  turnItem('toggleH1', 'Toggle heading 1', 'Hide content inside a large heading.', 'toggle-h1', ['toggle heading', 'collapsible']),
  turnItem('toggleH2', 'Toggle heading 2', 'Hide content inside a medium heading.', 'toggle-h2', ['toggle heading', 'collapsible']),
  turnItem('toggleH3', 'Toggle heading 3', 'Hide content inside a small heading.', 'toggle-h3', ['toggle heading', 'collapsible']),
  mediaItem('image', 'Image', 'Upload or embed with a link.', ['image', 'picture', 'photo', 'img']),
  mediaItem('video', 'Video', 'Upload or embed a video.', ['video', 'movie', 'mp4']),
  mediaItem('audio', 'Audio', 'Upload or embed audio.', ['audio', 'sound', 'music', 'mp3']),
  mediaItem('file', 'File', 'Upload or link to a file.', ['file', 'attachment', 'upload', 'pdf']),
  insertItem('bookmark', 'Web bookmark', 'Save a link as a visual bookmark.', 'bookmark', 'Media', ['bookmark', 'link preview', 'url'], () => [{ type: 'bookmark' }]),
  insertItem('embed', 'Embed', 'Embed YouTube, Figma, Google Maps and more.', 'embed', 'Embeds', ['embed', 'iframe', ...EMBED_PROVIDERS.map((name) => name.toLowerCase())], () => [
    { type: 'embed' },
  ]),
  ...providerItems,
  insertItem('toc', 'Table of contents', 'Show an outline of this page.', 'toc', 'Advanced blocks', ['toc', 'outline', 'contents'], () => [{ type: 'toc' }]),
  {
    id: 'equation',
    label: 'Block equation',
    description: 'Display a standalone math equation.',
    icon: 'equation',
    group: 'Advanced blocks',
    keywords: ['math', 'latex', 'katex', 'tex', 'formula', 'equation'],
    run: (editor, _host, range) => {
      editor.commands.focus();
      runCommand(editor, insertBlocks([{ type: 'blockMath', attrs: { latex: '' } }], range));
      const pos = blockMathNear(editor);
      if (pos !== null) publishEditorEvent(editor, { type: 'editMath', pos, inline: false });
    },
  },
  insertItem('breadcrumb', 'Breadcrumb', 'Show where this page sits in the workspace.', 'breadcrumb', 'Advanced blocks', ['breadcrumb', 'path', 'location'], () => [
    { type: 'breadcrumb' },
  ]),
  insertItem('synced', 'Synced block', 'Content that stays in sync wherever it is copied.', 'synced', 'Advanced blocks', ['synced', 'sync', 'shared', 'reuse'], () => [
    { type: 'syncedBlock', attrs: { syncedId: newId('synced') } },
  ]),
  insertItem('button', 'Button', 'Insert blocks, open a page or a link in one click.', 'button', 'Advanced blocks', ['button', 'action', 'template'], () => [
    { type: 'buttonBlock', attrs: { label: 'New button' } },
  ]),
  ...columnItems,
  {
    id: 'mention',
    label: 'Mention a page or person',
    description: 'Reference a page, person or date.',
    icon: 'mention',
    group: 'Inline',
    keywords: ['mention', 'at', 'person', 'user', 'page link'],
    available: offersMentions,
    run: (editor, _host, range) => typeText(editor, range, '@'),
  },
  {
    id: 'date',
    label: 'Date or reminder',
    description: 'Add a date or a reminder.',
    icon: 'date',
    group: 'Inline',
    keywords: ['date', 'reminder', 'today', 'tomorrow', 'remind', 'time', 'due'],
    available: offersMentions,
    run: (editor, _host, range) => typeText(editor, range, '@today'),
  },
  {
    id: 'inlineEquation',
    label: 'Inline equation',
    description: 'Insert mathematical symbols in text.',
    icon: 'inline-equation',
    group: 'Inline',
    keywords: ['math', 'latex', 'inline equation', 'tex', 'formula'],
    run: (editor, _host, range) => {
      editor.chain().focus().deleteRange(range).insertContent({ type: 'inlineMath', attrs: { latex: 'x' } }).run();
      const pos = editor.state.selection.from - 1;
      if (editor.state.doc.nodeAt(pos)?.type.name === 'inlineMath') publishEditorEvent(editor, { type: 'editMath', pos, inline: true });
    },
  },
];

/** A block equation starting within two positions of the selection. */
function blockMathNear(editor: Editor): number | null {
  const { doc, selection } = editor.state;
  for (let pos = Math.max(0, selection.from - 2); pos <= Math.min(doc.content.size, selection.from + 2); pos += 1) {
    if (doc.nodeAt(pos)?.type.name === 'blockMath') return pos;
  }
  return null;
}
