import { afterAll, beforeAll } from 'vitest';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import { startHarness, type Harness } from '../editorHarness/serve.mjs';
import { CHROMIUM_ARGS, findChromium } from './chromium';

/** The editor harness and a browser, started once for the calling test file. */
export interface EditorHarness {
  readonly harness: Harness;
  readonly browser: Browser;
}

/** Builds and serves the editor harness and launches Chromium before the file's tests, and stops both after. */
export function editorHarnessForFile(): EditorHarness {
  let harness: Harness | undefined;
  let browser: Browser | undefined;
  beforeAll(async () => {
    harness = await startHarness();
    browser = await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_ARGS });
    mkdirSync('test-results', { recursive: true });
  });
  afterAll(async () => {
    await browser?.close();
    harness?.stop();
  });
  return {
    get harness() {
      if (!harness) throw new Error('The editor harness is not running yet');
      return harness;
    },
    get browser() {
      if (!browser) throw new Error('The browser is not running yet');
      return browser;
    },
  };
}

/** A fresh page of the editor harness, with what went wrong on it collected. */
export interface OpenedEditor {
  page: Page;
  context: BrowserContext;
  /** Console errors and uncaught exceptions seen so far. */
  errors: string[];
}

/** Opens the editor harness with a host on a fresh page named `name` and clicks into its body. */
export async function openEditorPage(env: EditorHarness, name: string, query = ''): Promise<OpenedEditor> {
  const context = await env.browser.newContext({ viewport: { width: 1100, height: 800 } });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${env.harness.url}?host&page=${name}${query}`);
  await page.waitForSelector('html[data-ready="true"] .block-editor');
  await page.click('.block-editor');
  return { page, context, errors };
}

/** The page body as the editor holds it: block type names with their text, nested. */
export function outline(page: Page): Promise<string> {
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
