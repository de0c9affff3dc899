import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import { startHarness, type Harness } from '../bench/editor/serve.mjs';
import { CHROMIUM_ARGS, findChromium } from '../tests/e2e/chromium';

let harness: Harness;
let browser: Browser;

beforeAll(async () => {
  harness = await startHarness();
  browser = await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_ARGS });
  mkdirSync('test-results', { recursive: true });
});

afterAll(async () => {
  await browser?.close();
  harness?.stop();
});

interface Opened {
  page: Page;
  context: BrowserContext;
  errors: string[];
}

/** Opens the editor harness with a host on a fresh page. */
async function open(name: string, query = ''): Promise<Opened> {
  const context = await browser.newContext({ viewport: { width: 1100, height: 800 } });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${harness.url}?host&page=${name}${query}`);
  await page.waitForSelector('html[data-ready="true"] .block-editor');
  await page.click('.block-editor');
  return { page, context, errors };
}

/** The page body as the editor holds it: block type names with their text, nested. */
function outline(page: Page): Promise<string> {
  return page.evaluate(() => {
    const editor = (window as unknown as { __editor: { state: { doc: { toJSON(): unknown } } } }).__editor;
    type J = { type: string; text?: string; content?: J[]; attrs?: Record<string, unknown> };
    const walk = (node: J): string => {
      if (node.type === 'text') return node.text ?? '';
      const inner = (node.content ?? []).map(walk);
      const textual = (node.content ?? []).every((child) => child.type === 'text');
      return `${node.type}(${inner.join(textual ? '' : ' ')})`;
    };
    return ((editor.state.doc.toJSON() as J).content ?? []).map(walk).join(' ');
  });
}

const slashRows = (page: Page) => page.locator('[aria-label="Insert block"] [role="option"] .slash-label').allTextContents();

describe('editing in Chromium', () => {
  it('opens the slash menu at the start of a block or after a space, ranks a query and inserts with Enter', async () => {
    const { page, context, errors } = await open('slash0000001');
    await page.keyboard.type('/');
    const menu = page.locator('[role="listbox"][aria-label="Insert block"]');
    await menu.waitFor();
    expect(await page.locator('.slash-group').allTextContents()).toEqual(['Basic blocks', 'Media', 'Embeds', 'Advanced blocks', 'Inline']);
    await page.screenshot({ path: 'test-results/slash-menu.png' });
    await page.keyboard.type('he');
    expect((await slashRows(page)).slice(0, 6)).toEqual(['Heading 1', 'Heading 2', 'Heading 3', 'Toggle heading 1', 'Toggle heading 2', 'Toggle heading 3']);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await expect.poll(() => menu.count()).toBe(0);
    await page.keyboard.type('Chapter');
    expect(await outline(page)).toBe('heading(Chapter) paragraph()');
    expect(await page.locator('.block-editor h2').textContent()).toBe('Chapter');
    await page.keyboard.press('Enter');
    await page.keyboard.type('a/');
    await page.waitForTimeout(100);
    expect(await menu.count()).toBe(0);
    await page.keyboard.type(' /qqqzzz');
    await expect.poll(() => page.locator('.slash-empty').textContent()).toBe('No results');
    await page.keyboard.press('Escape');
    await expect.poll(() => menu.count()).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});
