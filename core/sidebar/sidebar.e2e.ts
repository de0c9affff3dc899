import { afterAll, describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

const sidebar = (page: Page) => page.getByRole('complementary', { name: 'Sidebar' });
const row = (page: Page, title: string) => sidebar(page).getByRole('treeitem', { name: title, exact: true });
const treeTitles = (page: Page) => sidebar(page).locator('.tree-row .tree-title').allTextContents();
const levels = (page: Page) =>
  sidebar(page)
    .locator('.tree-row')
    .evaluateAll((rows) => rows.map((r) => `${r.getAttribute('aria-level')}:${r.querySelector('.tree-title')?.textContent}`));

async function nameNewPage(page: Page, title: string): Promise<void> {
  const field = page.getByRole('textbox', { name: 'Page title' });
  await expect.poll(() => field.evaluate((el) => el === document.activeElement)).toBe(true);
  await field.fill(title);
}

/** Drags a row onto another at a share of the target row's height. */
async function dragRow(source: Locator, target: Locator, share: number): Promise<void> {
  const box = await target.boundingBox();
  if (!box) throw new Error('the target row is not shown');
  await source.dragTo(target, { targetPosition: { x: box.width / 2, y: box.height * share } });
}

async function setTheme(page: Page, theme: 'light' | 'dark'): Promise<void> {
  await page.evaluate((value) => (document.documentElement.dataset.theme = value), theme);
}

describe('the sidebar page tree', () => {
  it('builds, reorders and empties a nested tree through the sidebar and Trash', async () => {
    const { page, context, errors } = await openApp('#/home');
    await page.getByRole('button', { name: 'Add a page', exact: true }).click();
    await nameNewPage(page, 'Alpha');
    await row(page, 'Alpha').hover();
    await row(page, 'Alpha').getByRole('button', { name: 'Add a page inside' }).click();
    await nameNewPage(page, 'Beta');
    await page.getByRole('button', { name: 'Add a page', exact: true }).click();
    await nameNewPage(page, 'Gamma');
    await expect
      .poll(() => levels(page))
      .toEqual(['1:Getting started', '1:Alpha', '2:Beta', '1:Gamma']);

    // Into Alpha (the middle of its row), then back out before Alpha (its top quarter).
    await dragRow(row(page, 'Gamma'), row(page, 'Alpha'), 0.5);
    await expect.poll(() => levels(page)).toEqual(['1:Getting started', '1:Alpha', '2:Beta', '2:Gamma']);
    await dragRow(row(page, 'Gamma'), row(page, 'Alpha'), 0.1);
    await expect.poll(() => levels(page)).toEqual(['1:Getting started', '1:Gamma', '1:Alpha', '2:Beta']);

    // A page cannot go inside its own child.
    await dragRow(row(page, 'Alpha'), row(page, 'Beta'), 0.5);
    await expect.poll(() => page.locator('.toast').allTextContents()).toContain("A page can't be moved inside itself");
    expect(await levels(page)).toEqual(['1:Getting started', '1:Gamma', '1:Alpha', '2:Beta']);

    // The Move dialog offers neither Alpha's own subtree nor Alpha itself when moving Alpha.
    await row(page, 'Gamma').hover();
    await row(page, 'Gamma').getByRole('button', { name: 'Page actions' }).click();
    await page.getByRole('menuitem', { name: 'Move to', exact: true }).click();
    const move = page.getByRole('dialog', { name: 'Move to' });
    await move.getByRole('combobox').fill('alph');
    await expect.poll(() => move.locator('.picker-title').allTextContents()).toEqual(['Top level (Private)', 'Alpha']);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.toast').allTextContents()).toContain('Moved to Alpha');
    await expect.poll(() => levels(page)).toEqual(['1:Getting started', '1:Alpha', '2:Beta', '2:Gamma']);
    await row(page, 'Alpha').hover();
    await row(page, 'Alpha').getByRole('button', { name: 'Page actions' }).click();
    await page.getByRole('menuitem', { name: 'Move to', exact: true }).click();
    await move.getByRole('combobox').fill('a');
    await expect.poll(() => move.locator('.picker-title').allTextContents()).not.toContain('Beta');
    expect(await move.locator('.picker-title').allTextContents()).not.toContain('Alpha');
    await page.keyboard.press('Escape');
    await dragRow(row(page, 'Gamma'), row(page, 'Alpha'), 0.1);
    await expect.poll(() => levels(page)).toEqual(['1:Getting started', '1:Gamma', '1:Alpha', '2:Beta']);

    // Collapsing Gamma's empty branch is remembered across a reload.
    await row(page, 'Gamma').getByRole('button', { name: 'Expand' }).click();
    await expect.poll(() => sidebar(page).locator('.tree-empty').allTextContents()).toEqual(['No pages inside']);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await expect.poll(() => levels(page)).toEqual(['1:Getting started', '1:Gamma', '1:Alpha', '2:Beta']);
    expect(await sidebar(page).locator('.tree-empty').count()).toBe(1);

    await page.getByRole('button', { name: 'Close sidebar' }).hover();
    await page.mouse.move(900, 400);
    await sidebar(page).screenshot({ path: 'test-results/sidebar-tree-light.png' });
    await setTheme(page, 'dark');
    await sidebar(page).screenshot({ path: 'test-results/sidebar-tree-dark.png' });
    await setTheme(page, 'light');

    // Trashing the parent takes the child with it; restoring brings both back.
    await row(page, 'Alpha').hover();
    await row(page, 'Alpha').getByRole('button', { name: 'Page actions' }).click();
    await page.getByRole('menuitem', { name: 'Move to Trash' }).click();
    await expect.poll(() => treeTitles(page)).toEqual(['Getting started', 'Gamma']);
    await sidebar(page).getByRole('button', { name: 'Trash' }).click();
    const trash = page.getByRole('dialog', { name: 'Trash' });
    await expect.poll(() => trash.locator('.trash-title').allTextContents()).toEqual(['Alpha']);
    await trash.screenshot({ path: 'test-results/trash-dialog-light.png' });
    await setTheme(page, 'dark');
    await trash.screenshot({ path: 'test-results/trash-dialog-dark.png' });
    await setTheme(page, 'light');
    await trash.getByRole('button', { name: 'Restore' }).click();
    await expect.poll(() => page.locator('.toast').allTextContents()).toContain('Restored “Alpha”Open');
    await expect.poll(() => levels(page)).toEqual(['1:Getting started', '1:Gamma', '1:Alpha', '2:Beta']);
    await expect.poll(() => trash.textContent()).toContain('Trash is empty. Deleted pages stay here for 30 days.');

    // Empty Trash deletes the child listed under its parent too.
    await page.keyboard.press('Escape');
    await row(page, 'Alpha').hover();
    await row(page, 'Alpha').getByRole('button', { name: 'Page actions' }).click();
    await page.getByRole('menuitem', { name: 'Move to Trash' }).click();
    await sidebar(page).getByRole('button', { name: 'Trash' }).click();
    await trash.getByRole('button', { name: 'Empty Trash' }).click();
    const confirm = page.getByRole('dialog', { name: 'Delete for good?' });
    expect(await confirm.getByRole('heading', { name: 'Delete 2 pages for good?' }).count()).toBe(1);
    await expect.poll(() => confirm.getByRole('button', { name: 'Delete for good' }).evaluate((b) => b === document.activeElement)).toBe(true);
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.toast').allTextContents()).toContain('2 pages deleted for good');
    await expect.poll(() => trash.textContent()).toContain('Trash is empty.');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('reaches every row action by keyboard, and Escape hands the focus back', async () => {
    const { page, context, errors } = await openApp('#/home');
    const focused = () => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent);
    await row(page, 'Getting started').focus();
    await page.keyboard.press('Tab');
    expect(await focused()).toBe('Page actions');
    await page.keyboard.press('Enter');
    await expect.poll(() => focused()).toBe('Add to Favorites');
    await page.keyboard.press('Escape');
    expect(await page.getByRole('menu').count()).toBe(0);
    expect(await focused()).toBe('Page actions');

    // Rename through the menu by keyboard; the focus comes back to the row.
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    expect(await focused()).toBe('Rename');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Welcome');
    await page.keyboard.press('Enter');
    await expect.poll(() => treeTitles(page)).toContain('Welcome');
    expect(await focused()).toBe('Welcome');
    await page.keyboard.press('Tab');

    await page.keyboard.press('Tab');
    expect(await focused()).toBe('Add a page inside');
    await page.keyboard.press('Enter');
    await nameNewPage(page, 'Child');
    await expect.poll(() => levels(page)).toContain('2:Child');

    // A dialog whose field takes the focus still gives it back to the button that opened it.
    await sidebar(page).getByRole('button', { name: 'Trash' }).focus();
    await page.keyboard.press('Enter');
    await expect.poll(() => focused()).toBe('Search pages in Trash');
    await page.keyboard.press('Escape');
    expect(await page.getByRole('dialog').count()).toBe(0);
    expect(await focused()).toBe('Trash');
    expect(errors).toEqual([]);
    await context.close();
  });
});
