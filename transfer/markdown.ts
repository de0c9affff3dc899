import type { Block } from '../core/blocks';
import { codeFence, escapeMarkdown, markdownCode, markdownTarget } from './escape';
import { markOf, mergeRuns, numberAttr, SyncedPath, textAttr, type ExportContext } from './exportContext';

/** A row page's property names and export texts, in property order. */
export type PropertyLines = readonly (readonly [name: string, value: string])[];

/** The Markdown file of a page: its title, a row page's properties, then its blocks. */
export function markdownPage(title: string, blocks: readonly Block[], context: ExportContext, properties: PropertyLines = []): string {
  const writer = new MarkdownWriter(context);
  let text = `# ${escapeMarkdown(title || 'Untitled')}\n\n`;
  const lines = properties.filter(([, value]) => value !== '');
  if (lines.length > 0) text += lines.map(([name, value]) => `${escapeMarkdown(name)}: ${escapeMarkdown(value)}`).join('  \n') + '\n\n';
  return `${text}${writer.blocks(blocks)}\n`;
}

/** The Markdown of a list of blocks, as it appears inside a page file. */
export function markdownBlocks(blocks: readonly Block[], context: ExportContext): string {
  return new MarkdownWriter(context).blocks(blocks);
}

/** A pipe table of already escaped cells; the first row is the header. */
export function pipeTable(rows: readonly (readonly string[])[]): string {
  const [header, ...body] = rows;
  if (!header || header.length === 0) return '';
  const line = (cells: readonly string[]) => `| ${header.map((_, at) => (cells[at] ?? '').replace(/\r\n|\r|\n/g, ' ')).join(' | ')} |`;
  return [line(header), `| ${header.map(() => '---').join(' | ')} |`, ...body.map(line)].join('\n');
}

function indent(text: string, pad: string): string {
  return text
    .split('\n')
    .map((line) => (line === '' ? '' : pad + line))
    .join('\n');
}

function quote(text: string): string {
  return text
    .split('\n')
    .map((line) => (line === '' ? '>' : `> ${line}`))
    .join('\n');
}

const LANGUAGE = /^[\w+#.-]+$/;

class MarkdownWriter {
  private readonly path = new SyncedPath();

  constructor(private readonly context: ExportContext) {}

  // Empty texts are left out rather than squeezed afterwards, so blank lines inside code survive.
  blocks(blocks: readonly Block[]): string {
    return blocks
      .map((block) => this.block(block))
      .filter((text) => text !== '')
      .join('\n\n');
  }

  inline(nodes: readonly Block[] | undefined): string {
    return mergeRuns(nodes ?? [])
      .map((node) => this.inlineNode(node))
      .join('');
  }

  private inlineNode(node: Block): string {
    switch (node.type) {
      case 'text':
        return this.text(node);
      case 'hardBreak':
        return '  \n';
      case 'mention': {
        const kind = textAttr(node, 'kind');
        const label = textAttr(node, 'label');
        if (kind === 'page') {
          const target = this.context.pageLink(textAttr(node, 'id'));
          return target ? `[${escapeMarkdown(target.title)}](${markdownTarget(target.href)})` : escapeMarkdown(label);
        }
        return escapeMarkdown(kind === 'person' ? `@${label}` : label);
      }
      case 'inlineMath':
        return `$${textAttr(node, 'latex')}$`;
      default:
        return this.inline(node.content);
    }
  }

  private text(node: Block): string {
    const raw = node.text ?? '';
    if (markOf(node, 'code')) return this.link(node, markdownCode(raw));
    // Emphasis around spaces does not parse, so the spaces stand outside the wrappers.
    const [, before = '', core = '', after = ''] = /^(\s*)([\s\S]*?)(\s*)$/.exec(raw) ?? [];
    if (core === '') return escapeMarkdown(raw);
    let text = escapeMarkdown(core);
    if (markOf(node, 'underline')) text = `<u>${text}</u>`;
    if (markOf(node, 'strike')) text = `~~${text}~~`;
    if (markOf(node, 'italic')) text = `_${text}_`;
    if (markOf(node, 'bold')) text = `**${text}**`;
    return before + this.link(node, text) + after;
  }

  private link(node: Block, text: string): string {
    const href = markOf(node, 'link')?.attrs?.href;
    return typeof href === 'string' && href !== '' ? `[${text}](${markdownTarget(href)})` : text;
  }

  private list(items: readonly Block[], marker: (item: Block, at: number) => string): string {
    return items
      .map((item, at) => {
        const mark = marker(item, at);
        const pad = ' '.repeat(mark.length + 1);
        const [first, ...rest] = item.content ?? [];
        let text = mark + (first ? ' ' + indent(this.block(first), pad).slice(pad.length) : '');
        if (rest.length > 0) {
          // A nested list may follow on the next line; anything else needs a blank line to stay in the item.
          const joint = rest[0]!.type.endsWith('List') ? '\n' : '\n\n';
          text += joint + indent(this.blocks(rest), pad);
        }
        return text;
      })
      .join('\n');
  }

  private block(block: Block): string {
    const children = block.content ?? [];
    switch (block.type) {
      case 'paragraph':
        return this.inline(children);
      case 'heading':
        return `${'#'.repeat(Math.min(3, Math.max(1, numberAttr(block, 'level', 1))))} ${this.inline(children)}`;
      case 'bulletList':
        return this.list(children, () => '-');
      case 'orderedList': {
        const start = numberAttr(block, 'start', 1);
        return this.list(children, (_, at) => `${start + at}.`);
      }
      case 'taskList':
        return this.list(children, (item) => (item.attrs?.checked === true ? '- [x]' : '- [ ]'));
      case 'blockquote':
        return quote(this.blocks(children));
      case 'callout':
        return quote(`${textAttr(block, 'icon', '💡') || '💡'} ${this.blocks(children)}`);
      case 'codeBlock': {
        const code = children.map((node) => node.text ?? '').join('');
        const language = textAttr(block, 'language');
        const fence = codeFence(code);
        return `${fence}${language !== 'plaintext' && LANGUAGE.test(language) ? language : ''}\n${code}\n${fence}`;
      }
      case 'horizontalRule':
        return '---';
      case 'details':
        return this.details(block);
      case 'media':
        return this.media(block);
      case 'bookmark':
      case 'embed': {
        const url = textAttr(block, 'url');
        if (url === '') return '';
        return `[${escapeMarkdown(textAttr(block, 'title') || url)}](${markdownTarget(url)})`;
      }
      case 'columnList':
        return children
          .map((column) => this.blocks(column.content ?? []))
          .filter((text) => text !== '')
          .join('\n\n');
      case 'table':
        return pipeTable(children.map((row) => (row.content ?? []).map((cell) => this.cellText(cell))));
      case 'blockMath':
        return `$$\n${textAttr(block, 'latex')}\n$$`;
      case 'pageBlock': {
        const target = this.context.pageLink(textAttr(block, 'pageId'));
        return target ? `[${escapeMarkdown(target.title)}](${markdownTarget(target.href)})` : '';
      }
      case 'database':
        return this.database(block);
      case 'syncedBlock': {
        const id = textAttr(block, 'syncedId');
        return id === '' ? '' : this.path.enter(id, () => this.blocks(this.context.synced(id)));
      }
      case 'toc':
      case 'breadcrumb':
      case 'buttonBlock':
        return '';
      default:
        return this.blocks(children);
    }
  }

  private cellText(cell: Block): string {
    return (cell.content ?? [])
      .map((block) => (block.content?.some((node) => node.type === 'text') ? this.inline(block.content) : this.block(block)))
      .filter((text) => text !== '')
      .join(' ');
  }

  private details(block: Block): string {
    const [summary, content] = block.content ?? [];
    const level = numberAttr(block, 'level', 0);
    const title = this.inline(summary?.content);
    const body = this.blocks(content?.content ?? []);
    if (level > 0) return body === '' ? `${'#'.repeat(Math.min(3, level))} ${title}` : `${'#'.repeat(Math.min(3, level))} ${title}\n\n${body}`;
    return body === '' ? `- ${title}` : `- ${title}\n\n${indent(body, '  ')}`;
  }

  private media(block: Block): string {
    const src = textAttr(block, 'src');
    if (src === '') return '';
    const kind = textAttr(block, 'kind', 'image');
    const text = escapeMarkdown(textAttr(block, 'caption') || textAttr(block, 'name') || kind || 'file');
    const url = this.context.fileUrl(src);
    // A file no longer stored keeps its inert "local:" address, so it can still be found.
    const target = url.startsWith('local:') ? url : markdownTarget(url, kind === 'image');
    return kind === 'image' ? `![${text}](${target})` : `[${text}](${target})`;
  }

  private database(block: Block): string {
    const table = this.context.database(textAttr(block, 'databaseId'), textAttr(block, 'viewSet', 'main'));
    if (!table) return '';
    const name = escapeMarkdown(table.name || 'Untitled');
    const title = table.href ? `**[${name}](${markdownTarget(table.href)})**` : `**${name}**`;
    const rows = pipeTable(table.rows.map((row) => row.map(escapeMarkdown)));
    return rows === '' ? title : `${title}\n\n${rows}`;
  }
}
