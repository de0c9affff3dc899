import type { Block } from '../core/blocks';
import { isColorName, parseBlockColor } from '../editor/schema/palette';
import { escapeHtml, safeTarget } from './escape';
import { numberAttr, SyncedPath, textAttr, type ExportContext } from './exportContext';
import { EXPORT_STYLE } from './htmlStyle';
import type { PropertyLines } from './markdown';

/** What an exported HTML page shows above its blocks. */
export interface HtmlPageHead {
  readonly title: string;
  readonly icon?: string | null;
  readonly properties?: PropertyLines;
}

/** The HTML file of a page: a complete document with its own style sheet. */
export function htmlPage(head: HtmlPageHead, blocks: readonly Block[], context: ExportContext): string {
  const title = escapeHtml(head.title || 'Untitled');
  const icon = head.icon ? `${escapeHtml(head.icon)} ` : '';
  const lines = (head.properties ?? []).filter(([, value]) => value !== '');
  const props =
    lines.length === 0
      ? ''
      : `<table class="props">${lines.map(([name, value]) => `<tr><td>${escapeHtml(name)}</td><td>${escapeHtml(value)}</td></tr>`).join('')}</table>`;
  return (
    '<!doctype html>\n' +
    `<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width,initial-scale=1"><title>${title}</title><style>${EXPORT_STYLE}</style></head>\n` +
    `<body><article><h1>${icon}${title}</h1>${props}\n${new HtmlWriter(context).blocks(blocks)}\n</article></body></html>\n`
  );
}

/** The HTML of a list of blocks. */
export function htmlBlocks(blocks: readonly Block[], context: ExportContext): string {
  return new HtmlWriter(context).blocks(blocks);
}

function tag(name: string, body: string, attrs = ''): string {
  return `<${name}${attrs}>${body}</${name}>`;
}

function link(href: string, body: string, attrs = ''): string {
  return `<a href="${escapeHtml(safeTarget(href))}"${attrs}>${body}</a>`;
}

function tableRows(rows: readonly (readonly string[])[]): string {
  const [header, ...body] = rows;
  if (!header) return '';
  const cells = (row: readonly string[], cell: string) => header.map((_, at) => tag(cell, escapeHtml(row[at] ?? ''))).join('');
  return `<table><thead><tr>${cells(header, 'th')}</tr></thead><tbody>${body.map((row) => `<tr>${cells(row, 'td')}</tr>`).join('')}</tbody></table>`;
}

class HtmlWriter {
  private readonly path = new SyncedPath();

  constructor(private readonly context: ExportContext) {}

  blocks(blocks: readonly Block[]): string {
    return blocks.map((block) => this.block(block)).join('\n');
  }

  inline(nodes: readonly Block[] | undefined): string {
    return (nodes ?? []).map((node) => this.inlineNode(node)).join('');
  }

  private inlineNode(node: Block): string {
    switch (node.type) {
      case 'text':
        return this.text(node);
      case 'hardBreak':
        return '<br>';
      case 'mention': {
        const kind = textAttr(node, 'kind');
        const label = textAttr(node, 'label');
        if (kind === 'page') {
          const target = this.context.pageLink(textAttr(node, 'id'));
          return target ? link(target.href, escapeHtml(target.title), ' class="mention"') : escapeHtml(label);
        }
        return tag('span', escapeHtml(kind === 'person' ? `@${label}` : label), ' class="mention"');
      }
      case 'inlineMath':
        return tag('code', escapeHtml(textAttr(node, 'latex')), ' class="math"');
      default:
        return this.inline(node.content);
    }
  }

  private text(node: Block): string {
    let html = escapeHtml(node.text ?? '');
    for (const mark of node.marks ?? []) {
      const colour = mark.attrs?.color;
      switch (mark.type) {
        case 'bold':
          html = tag('strong', html);
          break;
        case 'italic':
          html = tag('em', html);
          break;
        case 'underline':
          html = tag('u', html);
          break;
        case 'strike':
          html = tag('s', html);
          break;
        case 'code':
          html = tag('code', html);
          break;
        case 'textColor':
          if (isColorName(colour)) html = tag('span', html, ` class="c-${colour}"`);
          break;
        case 'bgColor':
          if (isColorName(colour)) html = tag('mark', html, ` class="bg-${colour}"`);
          break;
        case 'link': {
          const href = mark.attrs?.href;
          if (typeof href === 'string' && href !== '') html = link(href, html);
          break;
        }
      }
    }
    return html;
  }

  private block(block: Block): string {
    const children = block.content ?? [];
    switch (block.type) {
      case 'paragraph':
        return tag('p', this.inline(children), this.colourClass(block));
      case 'heading': {
        const level = Math.min(3, Math.max(1, numberAttr(block, 'level', 1)));
        return tag(`h${level}`, this.inline(children), this.colourClass(block));
      }
      case 'bulletList':
        return tag('ul', this.items(children));
      case 'orderedList':
        return tag('ol', this.items(children), ` start="${numberAttr(block, 'start', 1)}"`);
      case 'taskList':
        return tag(
          'ul',
          children
            .map((item) => tag('li', `<input type="checkbox" disabled${item.attrs?.checked === true ? ' checked' : ''}> ${this.blocks(item.content ?? [])}`))
            .join(''),
          ' class="tasks"',
        );
      case 'blockquote':
        return tag('blockquote', this.blocks(children));
      case 'callout':
        return tag(
          'aside',
          tag('span', escapeHtml(textAttr(block, 'icon', '💡') || '💡'), ' class="callout-icon"') + tag('div', this.blocks(children)),
          ' class="callout"',
        );
      case 'codeBlock':
        return tag('pre', tag('code', escapeHtml(children.map((node) => node.text ?? '').join(''))));
      case 'horizontalRule':
        return '<hr>';
      case 'details': {
        const [summary, content] = children;
        const level = numberAttr(block, 'level', 0);
        const line = this.inline(summary?.content);
        const head = level > 0 ? tag(`h${Math.min(3, level)}`, line) : line;
        return tag('details', tag('summary', head) + this.blocks(content?.content ?? []), ' open');
      }
      case 'media':
        return this.media(block);
      case 'bookmark':
      case 'embed': {
        const url = textAttr(block, 'url');
        return url === '' ? '' : tag('p', link(url, escapeHtml(textAttr(block, 'title') || url)), ' class="bookmark"');
      }
      case 'columnList':
        return tag('div', children.map((column) => tag('div', this.blocks(column.content ?? []), ' class="column"')).join(''), ' class="columns"');
      case 'table':
        return tag(
          'table',
          children
            .map((row) => tag('tr', (row.content ?? []).map((cell) => tag(cell.type === 'tableHeader' ? 'th' : 'td', this.blocks(cell.content ?? []))).join('')))
            .join(''),
        );
      case 'blockMath':
        return tag('pre', escapeHtml(textAttr(block, 'latex')), ' class="math"');
      case 'pageBlock': {
        const target = this.context.pageLink(textAttr(block, 'pageId'));
        return target ? tag('p', `📄 ${link(target.href, escapeHtml(target.title))}`, ' class="page-link"') : '';
      }
      case 'database': {
        const table = this.context.database(textAttr(block, 'databaseId'), textAttr(block, 'viewSet', 'main'));
        if (!table) return '';
        const name = escapeHtml(table.name || 'Untitled');
        return tag('section', tag('h3', table.href ? link(table.href, name) : name) + tableRows(table.rows), ' class="database"');
      }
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

  private items(items: readonly Block[]): string {
    return items.map((item) => tag('li', this.blocks(item.content ?? []))).join('');
  }

  private colourClass(block: Block): string {
    const colour = parseBlockColor(block.attrs?.blockColor);
    return colour === null ? '' : ` class="block-${escapeHtml(colour)}"`;
  }

  private media(block: Block): string {
    const src = textAttr(block, 'src');
    if (src === '') return '';
    const kind = textAttr(block, 'kind', 'image');
    const caption = textAttr(block, 'caption');
    const name = textAttr(block, 'name');
    const url = this.context.fileUrl(src);
    // A file no longer stored keeps its inert "local:" address, so it can still be found; a
    // printed page shows the device's own files through their "blob:" addresses.
    const own = url.startsWith('local:') || url.startsWith('blob:');
    const address = escapeHtml(own ? url : safeTarget(url, kind === 'image'));
    let body: string;
    if (kind === 'image') body = `<img src="${address}" alt="${escapeHtml(caption || name)}">`;
    else if (kind === 'video') body = `<video controls src="${address}"></video>`;
    else if (kind === 'audio') body = `<audio controls src="${address}"></audio>`;
    else body = `<a href="${address}" download="${escapeHtml(name || 'file')}">${escapeHtml(name || 'File')}</a>`;
    return tag('figure', body + (caption ? tag('figcaption', escapeHtml(caption)) : ''));
  }
}
