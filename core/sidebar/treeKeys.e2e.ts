import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

const sidebar = (page: Page) => page.getByRole('complementary', { name: 'Sidebar' });
const row = (page: Page, title: string) => sidebar(page).getByRole('treeitem', { name: title, exact: true });
const focusedRow = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? null);

describe('the page tree from the keyboard and the context menu', () => {
  it('moves between rows with the arrows, opens the page menu on a right click and renames with Save or Cancel', async () => {
    const { page, context, errors } = await openApp('#/home');
    for (const title of ['First', 'Second']) {
      await sidebar(page).getByRole('button', { name: 'Add a page', exact: true }).click();
      const field = page.getByRole('textbox', { name: 'Page title' });
      await expect.poll(() => field.evaluate((el) => el === document.activeElement)).toBe(true);
      await field.fill(title);
    }
    await row(page, 'First').focus();
    await page.keyboard.press('ArrowDown');
    expect(await focusedRow(page)).toBe('Second');
    await page.keyboard.press('ArrowDown');
    expect(await focusedRow(page)).toBe('Second');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    expect(await focusedRow(page)).toBe('Getting started');

    await row(page, 'Second').click({ button: 'right' });
    const menu = page.getByRole('menu');
    await menu.getByRole('menuitem', { name: 'Rename' }).click();
    const dialog = page.getByRole('dialog', { name: 'Rename' });
    await dialog.getByRole('textbox', { name: 'Name' }).fill('Not kept');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    expect(await row(page, 'Second').count()).toBe(1);

    await row(page, 'Second').click({ button: 'right' });
    await menu.getByRole('menuitem', { name: 'Rename' }).click();
    await dialog.getByRole('textbox', { name: 'Name' }).fill('Renamed');
    await dialog.getByRole('button', { name: 'Save' }).click();
    await expect.poll(() => row(page, 'Renamed').count()).toBe(1);
    expect(errors).toEqual([]);
    await context.close();
  });
});
