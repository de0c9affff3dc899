import { DOMParser, Fragment, type Mark, type Node as PmNode, type Schema } from '@tiptap/pm/model';
import type { Renderer, Token, Tokens } from 'marked';
import { withFreshIds } from '../schema/blockIds';
import { freshAttrs, Gathering, NotDirect } from './gathering';
import { flushRun, inlineRun, readInline, type InlineRun, type InlineSource, type LinkShape, type MarkElement } from './markdownInline';
import { checkOwnAddresses, holdsHtml, lexMarkdown, markdownRenderer, readOwnMarkup, tokensHtml, tokensToDom } from './markdownToHtml';

const X: Tokens.Text = { type: 'text', raw: 'x', text: 'x' };
const paragraphOf = (tokens: Token[]): Tokens.Paragraph => ({ type: 'paragraph', raw: 'x', text: 'x', tokens });
const cellOf = (header: boolean, align: Tokens.TableCell['align'], tokens: Token[]): Tokens.TableCell => ({ text: 'x', tokens, header, align });
const EMPTY_CELL = /^[ \t\r\n\f]*$/;
// What marked writes for a link around the text x.
const LINK_HTML = /^<a href="([^"]*)"(?: title="([^"]*)")?>x<\/a>$/;

function checkboxOf(item: Tokens.ListItem): Tokens.Checkbox | null {
  const first = item.tokens[0];
  if (first?.type === 'checkbox') return first as Tokens.Checkbox;
  const inner = first?.type === 'paragraph' ? (first as Tokens.Paragraph).tokens[0] : undefined;
  return inner?.type === 'checkbox' ? (inner as Tokens.Checkbox) : null;
}

/**
 * Reads one paste's Markdown tokens into the schema's nodes as the schema reads the HTML marked writes for
 * them. What a node is and which attributes it has is read by the schema itself, from the HTML of a small
 * stand-in token of the same kind; only the content (text, whitespace, marks, nesting) is read here.
 */
class MarkdownReader implements InlineSource {
  private readonly parser: DOMParser;
  private readonly renderer: Renderer = markdownRenderer();
  // Inert: nothing written into it runs or loads.
  private readonly inert = document.implementation.createHTMLDocument('');
  private readonly decoder = this.inert.createElement('div');
  private readonly samples = new Map<string, PmNode>();
  private readonly marks = new Map<MarkElement, Mark>();
  private readonly links = new Map<string, LinkShape>();

  constructor(private readonly schema: Schema) {
    this.parser = DOMParser.fromSchema(schema);
  }

  /** The nodes of top-level tokens; a token read here in a way that might differ is read through its HTML. */
  read(tokens: Token[]): PmNode[] {
    const nodes: PmNode[] = [];
    for (const token of tokens) {
      if (token.type === 'space' || token.type === 'def') continue;
      try {
        const top = new Gathering(this.schema.topNodeType, null);
        this.addBlock(top, token);
        top.finish().content.forEach((node) => nodes.push(node));
      } catch (error) {
        if (!(error instanceof NotDirect)) throw error;
        nodes.push(...this.viaHtml(token));
      }
    }
    return nodes;
  }

  mark(element: MarkElement): Mark {
    let mark = this.marks.get(element);
    if (!mark) {
      const inner: Token = element === 'codespan' ? { type: 'codespan', raw: 'x', text: 'x' } : { type: element, raw: 'x', text: 'x', tokens: [X] };
      const read = this.onlyMark(this.sample([paragraphOf([inner])]).firstChild?.firstChild);
      if (!read) throw new NotDirect();
      mark = read;
      this.marks.set(element, mark);
    }
    return mark;
  }

  linkShape(link: Tokens.Link): LinkShape {
    const html = this.renderer.link({ ...link, text: 'x', tokens: [X] });
    let shape = this.links.get(html);
    if (!shape) {
      shape = { element: html.startsWith('<a '), mark: this.onlyMark(this.linkSample(html).firstChild?.firstChild) };
      this.links.set(html, shape);
    }
    return shape;
  }

  // A link is read alone, a link rule being the same in any paragraph; with no "&" in marked's HTML for it,
  // its address and title read back as written, so the element is made without parsing HTML.
  private linkSample(html: string): PmNode {
    const holder = this.inert.createElement('div');
    const plain = LINK_HTML.exec(html);
    if (plain && !html.includes('&')) {
      const link = this.inert.createElement('a');
      link.setAttribute('href', plain[1]!);
      if (plain[2] !== undefined) link.setAttribute('title', plain[2]);
      link.textContent = 'x';
      holder.append(link);
    } else {
      holder.innerHTML = html;
    }
    checkOwnAddresses(holder);
    return this.parser.parse(holder);
  }

  plainText(token: Tokens.Text | Tokens.Escape): string {
    // Without "&" the escaped text reads back as it was.
    if (!token.text.includes('&')) return token.text;
    this.decoder.innerHTML = this.renderer.text(token);
    return this.decoder.textContent ?? '';
  }

  lineBreak(): PmNode {
    const node = this.sample([paragraphOf([X, { type: 'br', raw: '  \n' }, X])]).firstChild?.child(1);
    if (!node?.isInline || node.isText) throw new NotDirect();
    return node.type.create(node.attrs);
  }

  private onlyMark(node: PmNode | null | undefined): Mark | null {
    if (!node?.isText || node.marks.length > 1) throw new NotDirect();
    return node.marks[0] ?? null;
  }

  /** What the schema reads from the HTML of stand-in tokens. */
  private sample(tokens: Token[]): PmNode {
    return this.sampleOf(tokensHtml(tokens));
  }

  private sampleOf(html: string): PmNode {
    let doc = this.samples.get(html);
    if (!doc) {
      const holder = this.inert.createElement('div');
      holder.innerHTML = html;
      doc = this.parser.parse(readOwnMarkup(holder));
      this.samples.set(html, doc);
    }
    return doc;
  }

  private viaHtml(token: Token): PmNode[] {
    const fragment = tokensToDom([token]);
    // A last paragraph of its own keeps the parser from filling in a document the token left empty.
    fragment.append(fragment.ownerDocument.createElement('p'));
    const nodes: PmNode[] = [];
    withFreshIds(this.parser.parse(fragment).content).forEach((node) => nodes.push(node));
    nodes.pop();
    return nodes;
  }

  // `lead` is what marked writes between the block's start tag and its content.
  private addBlocks(into: Gathering, tokens: readonly Token[], run: InlineRun | null = null, lead = ''): void {
    let open = run;
    // marked ends every block with a line break, which runs on into text that follows it.
    let before = lead;
    for (const token of tokens) {
      // Text directly inside a block holding blocks (a tight list item) runs on, as marked writes it.
      if (token.type === 'text') {
        open ??= inlineRun([], before);
        readInline(this, [token], into, open);
        continue;
      }
      if (open) flushRun(into, open);
      open = null;
      this.addBlock(into, token);
      if (token.type !== 'space' && token.type !== 'def') before = '\n';
    }
    if (open) flushRun(into, open);
  }

  private addBlock(into: Gathering, token: Token): void {
    switch (token.type) {
      case 'space':
      case 'def':
        return;
      case 'paragraph':
      case 'heading': {
        const shell = this.sample([{ ...token, tokens: [X] } as Token]).firstChild!;
        if (token.type === 'heading' && shell.type.name !== 'heading') throw new NotDirect();
        into.block(this.textblock(new Gathering(shell.type, shell.attrs), (token as Tokens.Paragraph).tokens));
        return;
      }
      case 'code': {
        const code = token as Tokens.Code;
        if (code.escaped) throw new NotDirect();
        const shell = this.sample([{ ...code, text: 'x' }]).firstChild!;
        const block = new Gathering(shell.type, shell.attrs, true);
        const text = code.text.replace(/\n$/, '');
        if (text !== '') block.text({ text, marks: [this.mark('codespan')], afterBreak: false });
        into.block(block.finish());
        return;
      }
      case 'hr': {
        const rule = this.sample([token]).firstChild!;
        into.block(rule.type.create(freshAttrs(rule.type, rule.attrs)));
        return;
      }
      case 'blockquote': {
        const shell = this.sample([{ ...token, tokens: [paragraphOf([X])] } as Token]).firstChild!;
        const quote = new Gathering(shell.type, shell.attrs);
        this.addBlocks(quote, (token as Tokens.Blockquote).tokens, null, '\n');
        into.block(quote.finish());
        return;
      }
      case 'list':
        into.block(this.list(token as Tokens.List));
        return;
      case 'table':
        into.block(this.table(token as Tokens.Table));
        return;
      default:
        throw new NotDirect();
    }
  }

  private textblock(block: Gathering, tokens: readonly Token[], run = inlineRun([])): PmNode {
    readInline(this, tokens, block, run);
    flushRun(block, run);
    return block.finish();
  }

  private list(token: Tokens.List): PmNode {
    // A bulleted list becomes a task list when every item has a checkbox, which is then removed.
    const task = !token.ordered && token.items.length > 0 && token.items.every((item) => checkboxOf(item) !== null);
    const shell = (checked: boolean | undefined) => {
      const box: Tokens.Checkbox[] = task ? [{ type: 'checkbox', raw: '[ ] ', checked: checked === true }] : [];
      const item: Tokens.ListItem = { type: 'list_item', raw: 'x', task, checked, loose: false, text: 'x', tokens: [...box, X] };
      return this.sample([{ ...token, items: [item] }]).firstChild!;
    };
    const outer = shell(false);
    const list = new Gathering(outer.type, outer.attrs);
    for (const item of token.items) {
      const itemShell = task ? shell(checkboxOf(item)?.checked).firstChild! : outer.firstChild!;
      list.block(this.listItem(new Gathering(itemShell.type, itemShell.attrs), item, task));
    }
    return list.finish();
  }

  private listItem(into: Gathering, item: Tokens.ListItem, task: boolean): PmNode {
    const [first, ...rest] = item.tokens;
    // marked writes a checkbox and a space before the item's text; the box goes, and in a task list the
    // space with it.
    if (first?.type === 'checkbox') {
      this.addBlocks(into, rest, inlineRun([], ' ', task));
    } else if (first?.type === 'paragraph' && (first as Tokens.Paragraph).tokens[0]?.type === 'checkbox') {
      const shell = this.sample([paragraphOf([X])]).firstChild!;
      const paragraph = new Gathering(shell.type, shell.attrs);
      into.block(this.textblock(paragraph, (first as Tokens.Paragraph).tokens.slice(1), inlineRun([], ' ', task)));
      this.addBlocks(into, rest);
    } else {
      this.addBlocks(into, item.tokens);
    }
    return into.finish();
  }

  private table(token: Tokens.Table): PmNode {
    const shell = (align: Tokens.TableCell['align'], content: Token[]) =>
      this.sample([{ ...token, align: [align], header: [cellOf(true, align, content)], rows: [[cellOf(false, align, content)]] }]).firstChild!;
    const outer = shell(null, [X]);
    const table = new Gathering(outer.type, outer.attrs);
    const rows = [token.header, ...token.rows];
    rows.forEach((cells, index) => {
      const rowShell = outer.child(index === 0 ? 0 : 1);
      const row = new Gathering(rowShell.type, rowShell.attrs);
      for (const cell of cells) row.block(this.cell(cell, shell));
      table.block(row.finish());
    });
    return table.finish();
  }

  private cell(cell: Tokens.TableCell, shell: (align: Tokens.TableCell['align'], content: Token[]) => PmNode): PmNode {
    const row = cell.header ? 0 : 1;
    if (this.emptyCell(cell.tokens)) {
      // The table extension reads an empty cell as its own default content.
      const empty = shell(cell.align, []).child(row).firstChild!;
      return empty.type.create(empty.attrs, withFreshIds(empty.content));
    }
    const own = shell(cell.align, [X]).child(row).firstChild!;
    return this.textblock(new Gathering(own.type, own.attrs), cell.tokens);
  }

  // An empty cell is one whose HTML has no elements and nothing but spaces.
  private emptyCell(tokens: readonly Token[]): boolean {
    let text = '';
    for (const token of tokens) {
      if (token.type === 'link' && !this.linkShape(token as Tokens.Link).element) throw new NotDirect();
      if ((token.type !== 'text' && token.type !== 'escape') || (token as Tokens.Text).tokens) return false;
      text += this.plainText(token as Tokens.Text);
    }
    return EMPTY_CELL.test(text);
  }
}

/**
 * Pasted Markdown as the schema's nodes, each block with a fresh id: what reading marked's sanitized HTML
 * through the schema gives, read straight from marked's tokens. Markdown carrying HTML of its own is read
 * through the HTML and the full sanitizer; so is any top-level block whose reading here might differ.
 */
export function markdownToFragment(schema: Schema, markdown: string): Fragment {
  const tokens = lexMarkdown(markdown);
  // The HTML parser drops NUL characters, which marked leaves in.
  const nodes = markdownHasOwnHtml(markdown, tokens) ? [] : new MarkdownReader(schema).read(tokens);
  if (nodes.length > 0) return Fragment.from(nodes);
  return withFreshIds(DOMParser.fromSchema(schema).parse(tokensToDom(tokens)).content);
}

function markdownHasOwnHtml(markdown: string, tokens: Token[]): boolean {
  return markdown.includes('\0') || holdsHtml(tokens);
}
