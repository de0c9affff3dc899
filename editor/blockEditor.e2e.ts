import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { editorHarnessForFile } from '../tests/e2e/editorHarness';

const env = editorHarnessForFile();

/** Opens the harness on a page in a context of its own, with errors and policy violations collected. */
async function open(page: Page, query: string): Promise<{ errors: string[] }> {
  const errors: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${env.harness.url}?${query}`);
  await page.waitForSelector('html[data-ready="true"] .block-editor');
  return { errors };
}

const editor = (page: Page, command: string, ...args: unknown[]) =>
  page.evaluate(
    ([name, rest]) => {
      const e = (window as unknown as { __editor: Record<string, Record<string, (...a: unknown[]) => boolean>> }).__editor;
      return e.commands![name as string]!(...(rest as unknown[]));
    },
    [command, args] as const,
  );

describe('the block editor in Chromium', () => {
  it('keeps paragraphs, a heading, a to-do and a toggle typed into a fresh page across a reload', async () => {
    const context = await env.browser.newContext({ viewport: { width: 1100, height: 800 } });
    const page = await context.newPage();
    const { errors } = await open(page, 'page=typedfresh01');
    await page.click('.block-editor');
    await page.keyboard.type('The first paragraph.');
    await page.keyboard.press('Enter');
    await page.keyboard.type('The second paragraph.');
    await page.keyboard.press('Enter');
    await editor(page, 'setHeading', { level: 2 });
    await page.keyboard.type('A heading');
    await page.keyboard.press('Enter');
    await editor(page, 'toggleTaskList');
    await page.keyboard.type('A to-do');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await editor(page, 'insertContent', {
      type: 'details',
      content: [{ type: 'detailsSummary' }, { type: 'detailsContent', content: [{ type: 'paragraph' }] }],
    });
    await page.keyboard.type('A toggle');
    await page.evaluate(() => (window as unknown as { __flush(): Promise<void> }).__flush());

    await page.reload();
    await page.waitForSelector('html[data-ready="true"] .block-editor');
    const area = page.locator('.block-editor');
    await expect.poll(() => area.locator('p').first().textContent()).toBe('The first paragraph.');
    expect(await area.locator('> p').nth(1).textContent()).toBe('The second paragraph.');
    expect(await area.locator('h2').textContent()).toBe('A heading');
    expect(await area.locator('ul[data-type="taskList"] > li > div').textContent()).toBe('A to-do');
    expect(await area.locator('.toggle summary').textContent()).toBe('A toggle');
    expect(await area.getAttribute('aria-label')).toBe('Page content');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('puts every key typed right after Enter at the caret, in order', async () => {
    const context = await env.browser.newContext({ viewport: { width: 1100, height: 800 } });
    const page = await context.newPage();
    await open(page, 'page=typedlines01');
    await page.click('.block-editor');
    const lines = Array.from({ length: 12 }, (_, i) => `Line ${i + 1}.`);
    for (const [i, line] of lines.entries()) {
      if (i > 0) await page.keyboard.press('Enter');
      await page.keyboard.type(line);
    }
    expect(await page.locator('.block-editor > p').allTextContents()).toEqual(lines);
    await context.close();
  });

  it('opens and scrolls a page of 2,000 blocks', async () => {
    const context = await env.browser.newContext({ viewport: { width: 1100, height: 800 } });
    const page = await context.newPage();
    await open(page, 'page=long2000&fill=2000');
    await page.evaluate(() => (window as unknown as { __flush(): Promise<void> }).__flush());
    await page.reload();
    await page.waitForSelector('html[data-ready="true"] .block-editor');
    expect(await page.locator('.block-editor > *').count()).toBeGreaterThanOrEqual(2000);
    const last = page.locator('.block-editor > p', { hasText: 'Paragraph 1999:' });
    for (let i = 0; i < 20; i += 1) await page.mouse.wheel(0, 4000);
    await last.scrollIntoViewIfNeeded();
    expect(await last.isVisible()).toBe(true);
    await context.close();
  });

  it.each(['light', 'dark'])('draws a page of most block kinds in the %s theme without errors', async (theme) => {
    const context = await env.browser.newContext({ viewport: { width: 1100, height: 800 } });
    const page = await context.newPage();
    const violations: string[] = [];
    await page.exposeFunction('__violation', (text: string) => violations.push(text));
    await page.addInitScript(() => {
      document.addEventListener('securitypolicyviolation', (event) =>
        (window as unknown as { __violation(t: string): void }).__violation(`${event.effectiveDirective} ${event.blockedURI}`),
      );
    });
    const { errors } = await open(page, `page=sample-${theme}&fill=sample&theme=${theme}`);
    await page.click('.block-editor p >> nth=-1');
    // Equations are drawn once the math renderer, loaded on first use, has arrived.
    await expect.poll(() => page.locator('.katex').count()).toBe(2);
    await page.screenshot({ path: `test-results/editor-${theme}.png`, fullPage: true });
    expect(await page.locator('.katex').count()).toBe(2);
    expect(errors).toEqual([]);
    expect(violations).toEqual([]);
    await context.close();
  });
});
