import DOMPurify from 'dompurify';
import { marked, Parser, type Renderer, type Token } from 'marked';
import { fragmentHtml, sanitizeHtml } from './sanitize';

const OPTIONS = { gfm: true, breaks: false } as const;

/**
 * Converts Markdown (CommonMark with tables, task items, strikethrough and autolinks;
 * single line breaks stay soft) to sanitized HTML that the schema reads. A list becomes
 * a task list only when every one of its items has a checkbox.
 */
export function markdownToHtml(markdown: string): string {
  return fragmentHtml(markdownToDom(markdown));
}

/** As `markdownToHtml`, but the sanitized fragment itself, for a caller that reads it as it is. */
export function markdownToDom(markdown: string): DocumentFragment {
  return tokensToDom(lexMarkdown(markdown));
}

/** The tokens marked reads a Markdown text into, with the options of every conversion here. */
export function lexMarkdown(markdown: string): Token[] {
  return marked.lexer(markdown, OPTIONS);
}

/** The HTML marked writes for tokens, as the HTML text it is before anything reads it. */
export function tokensHtml(tokens: Token[]): string {
  return marked.parser(tokens, OPTIONS);
}

/** A renderer of marked's own with the options of every conversion here, for the HTML of single tokens. */
export function markdownRenderer(): Renderer {
  return new Parser({ ...OPTIONS }).renderer;
}

/** The sanitized fragment of tokens from `lexMarkdown`: a top-level part of them converts as it does within the whole. */
export function tokensToDom(tokens: Token[]): DocumentFragment {
  // The parsed document is inert: nothing in it runs or loads before it is sanitized.
  const parsed = new DOMParser().parseFromString(tokensHtml(tokens), 'text/html');
  if (holdsHtml(tokens)) {
    markOwnMarkup(parsed.body);
    return sanitizeHtml(parsed.body.innerHTML);
  }
  return readOwnMarkup(parsed.body);
}

/**
 * The sanitized contents of an inert element holding the HTML marked wrote from Markdown without HTML of
 * its own, as `tokensToDom` gives them.
 */
export function readOwnMarkup(body: HTMLElement): DocumentFragment {
  markOwnMarkup(body);
  return sanitizeOwnMarkup(body);
}

function markOwnMarkup(body: HTMLElement): void {
  for (const list of Array.from(body.querySelectorAll('ul'))) markTaskList(list);
  // A fence's closing line ends its code with a line break that is no part of the code.
  for (const code of Array.from(body.querySelectorAll('pre > code'))) {
    const last = code.lastChild;
    if (last?.nodeType === Node.TEXT_NODE) last.textContent = (last.textContent ?? '').replace(/\n$/, '');
  }
}

/** Whether the Markdown carries HTML of its own, which marked passes through as it is. */
export function holdsHtml(tokens: Token[]): boolean {
  let found = false;
  marked.walkTokens(tokens, (token) => {
    found ||= token.type === 'html';
  });
  return found;
}

/**
 * The contents of HTML that marked wrote itself from Markdown without HTML of its own: its elements are
 * all plain ones the sanitizer keeps, but for leftover checkboxes, which it drops; what Markdown can
 * spell out is the addresses and titles of links and images, each checked as the sanitizer checks
 * attributes. Walking a whole large paste through the sanitizer cost more than converting it.
 */
function sanitizeOwnMarkup(body: HTMLElement): DocumentFragment {
  for (const input of Array.from(body.querySelectorAll('input'))) input.remove();
  checkOwnAddresses(body);
  const range = body.ownerDocument.createRange();
  range.selectNodeContents(body);
  return range.extractContents();
}

/** Drops, as the sanitizer would, the addresses and titles of links and images inside `root` that it does not keep. */
export function checkOwnAddresses(root: Element): void {
  for (const element of Array.from(root.querySelectorAll('[href], [src], [title]'))) {
    for (const { name, value } of Array.from(element.attributes)) {
      if (!DOMPurify.isValidAttribute(element.localName, name, value)) element.removeAttribute(name);
    }
  }
}

/** The checkbox of a list item: directly inside it or inside its own first-level p. */
function checkboxOf(item: Element): HTMLInputElement | undefined {
  for (const child of Array.from(item.children)) {
    if (isCheckbox(child)) return child;
    if (child.localName === 'p') {
      const inner = Array.from(child.children).find(isCheckbox);
      if (inner) return inner;
    }
  }
  return undefined;
}

function isCheckbox(node: Element): node is HTMLInputElement {
  return node.localName === 'input' && node.getAttribute('type')?.toLowerCase() === 'checkbox';
}

function markTaskList(list: Element): void {
  const items = Array.from(list.children).filter((child) => child.localName === 'li');
  const boxes = items.map(checkboxOf);
  if (items.length === 0 || boxes.some((box) => box === undefined)) return;
  list.setAttribute('data-type', 'taskList');
  items.forEach((item, index) => {
    const box = boxes[index];
    if (!box) return;
    item.setAttribute('data-type', 'taskItem');
    item.setAttribute('data-checked', box.hasAttribute('checked') ? 'true' : 'false');
    // The space between the box and the text is no part of the item's text.
    const next = box.nextSibling;
    if (next?.nodeType === Node.TEXT_NODE) next.textContent = (next.textContent ?? '').replace(/^\s+/, '');
    box.remove();
  });
}
