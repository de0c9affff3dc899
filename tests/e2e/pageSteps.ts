import { expect } from 'vitest';
import type { Locator, Page } from 'playwright-core';

/** One screenshot in each theme, under `name`, leaving the page in the light theme. */
export async function screenshots(page: Page, name: string): Promise<void> {
  for (const theme of ['light', 'dark']) {
    await page.evaluate((value) => (document.documentElement.dataset.theme = value), theme);
    await page.screenshot({ path: `test-results/${name}-${theme}.png` });
  }
  await page.evaluate(() => (document.documentElement.dataset.theme = 'light'));
}

/** Resolves once the element `locator` names, or one inside it, has the focus. */
export async function focused(locator: Locator): Promise<void> {
  await expect.poll(() => locator.evaluate((el) => el.contains(document.activeElement))).toBe(true);
}

/**
 * Resolves once a page just made is open: its title field has the focus, which it takes as the
 * page view mounts, a while after the address has changed. Returns the page's route.
 */
export async function pageOpened(page: Page): Promise<string> {
  await page.waitForURL(/#\/page\//);
  await focused(page.getByRole('textbox', { name: 'Page title' }));
  return new URL(page.url()).hash;
}

/** Makes a page with Mod+N; resolves once it is open, with its route. */
export async function openNewPage(page: Page): Promise<string> {
  await page.keyboard.press('Control+n');
  return pageOpened(page);
}

/** A new page with its title typed once the title field has the focus; the caret ends in the body. Returns its route. */
export async function newPage(page: Page, title: string): Promise<string> {
  const route = await openNewPage(page);
  await page.keyboard.type(title);
  await page.keyboard.press('Enter');
  return route;
}

/** Clicks into the page's body and resolves once the editor has the focus. */
export async function clickBody(page: Page): Promise<void> {
  const body = page.getByRole('textbox', { name: 'Page content' });
  await body.click();
  await focused(body);
}

/**
 * Waits for the block menu and for its search field, which takes the focus a frame after the
 * menu shows; keys typed before that would go to the text. Returns the menu.
 */
export async function blockMenu(page: Page): Promise<Locator> {
  const menu = page.getByRole('menu', { name: 'Block actions' });
  await menu.waitFor();
  await focused(menu.getByRole('textbox', { name: 'Search actions' }));
  return menu;
}

/** Inserts a block from the slash menu on the page's last line. */
export async function slash(page: Page, query: string): Promise<void> {
  await page.locator('.block-editor > p').last().click();
  await page.keyboard.type(`/${query}`);
  await page.locator('[role="listbox"][aria-label="Insert block"]').waitFor();
  await page.keyboard.press('Enter');
}
