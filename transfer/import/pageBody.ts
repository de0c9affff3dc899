import { markdownToHtml } from '../../editor/paste';

/** Which kind of page files a folder import reads. */
export type PageFileKind = 'md' | 'html';

const inert = (text: string): Document => new DOMParser().parseFromString(text, 'text/html');

/** An HTML document's page title: its first title heading, else its document title, without a leading "Space : " part. */
export function htmlTitle(text: string): string | null {
  const doc = inert(text);
  const heading = doc.querySelector('#title-text, h1.page-title, h1');
  let title = heading?.textContent?.trim() ?? '';
  if (title === '') title = doc.title.trim();
  const colon = title.indexOf(' : ');
  const own = colon < 0 ? title : title.slice(colon + 3);
  return own === '' ? null : own;
}

/** The title a Markdown file gives itself: the text of a first-line level-1 heading. */
export function markdownTitle(text: string): string | null {
  const first = text.replace(/^\uFEFF/, '').split(/\r?\n/).find((line) => line.trim() !== '');
  return first?.startsWith('# ') ? first.slice(2).trim() : null;
}

// The "Name: value" lines an export writes at the top of a database row's page.
const PROPERTY_LINE = /^[^:\n]{1,60}:\s/;
const CONTENT_ROOT = ['#main-content', '.wiki-content', 'article .page-body', 'article'];
const PAGE_CHROME = 'header .page-title, h1.page-title, table.properties, #breadcrumb-section, #footer, .page-metadata, script, style';

function markdownBody(text: string, title: string, isRow: boolean): string {
  const lines = text.replace(/^\uFEFF/, '').split(/\r?\n/);
  const dropBlank = () => {
    while (lines.length > 0 && (lines[0] as string).trim() === '') lines.shift();
  };
  dropBlank();
  const first = lines[0] ?? '';
  // The title is the page's own now; its heading would say it twice.
  if (first.startsWith('# ') || first.replace(/^#+\s*/, '').trim() === title) lines.shift();
  dropBlank();
  if (isRow) while (lines.length > 0 && PROPERTY_LINE.test(lines[0] as string)) lines.shift();
  return markdownToHtml(lines.join('\n'));
}

function htmlBody(text: string): string {
  const doc = inert(text);
  const root = CONTENT_ROOT.map((selector) => doc.querySelector(selector)).find((element) => element !== null) ?? doc.body;
  for (const element of Array.from(root.querySelectorAll(PAGE_CHROME))) element.remove();
  return root.innerHTML;
}

/** The HTML of a page file's body: without its title heading, an export's property lines or its page chrome. */
export function pageBody(text: string, kind: PageFileKind, title: string, isRow: boolean): string {
  return kind === 'md' ? markdownBody(text, title, isRow) : htmlBody(text);
}
