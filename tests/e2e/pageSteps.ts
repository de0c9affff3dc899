import { expect } from 'vitest';
import type { Page } from 'playwright-core';

/** One screenshot in each theme, under `name`, leaving the page in the light theme. */
export async function screenshots(page: Page, name: string): Promise<void> {
  for (const theme of ['light', 'dark']) {
    await page.evaluate((value) => (document.documentElement.dataset.theme = value), theme);
    await page.screenshot({ path: `test-results/${name}-${theme}.png` });
  }
  await page.evaluate(() => (document.documentElement.dataset.theme = 'light'));
}

/** A new page with its title typed once the title field has the focus; the caret ends in the body. */
export async function newPage(page: Page, title: string): Promise<void> {
  await page.keyboard.press('Control+n');
  await page.waitForURL(/#\/page\//);
  const field = page.getByRole('textbox', { name: 'Page title' });
  await expect.poll(() => field.evaluate((el) => el === document.activeElement)).toBe(true);
  await page.keyboard.type(title);
  await page.keyboard.press('Enter');
}

/** Inserts a block from the slash menu on the page's last line. */
export async function slash(page: Page, query: string): Promise<void> {
  await page.locator('.block-editor > p').last().click();
  await page.keyboard.type(`/${query}`);
  await page.locator('[role="listbox"][aria-label="Insert block"]').waitFor();
  await page.keyboard.press('Enter');
}
