import { afterAll, describe, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';
import { openNewPage } from '../../tests/e2e/pageSteps';

afterAll(closeBrowser);

describe('version history', () => {
  it('keeps a version when an edited page is left, shows it, and restores an earlier one', async () => {
    const { page, context, errors } = await openApp('#/home');
    const pageHash = await openNewPage(page);
    const title = page.getByRole('textbox', { name: 'Page title' });
    await title.fill('Tide log');
    await page.locator('.block-editor').click();
    await page.keyboard.type('High tide at noon');
    // Leaving the page takes the version.
    await page.evaluate(() => (window.location.hash = '#/home'));
    await page.evaluate((hash) => (window.location.hash = hash), pageHash);
    await page.locator('.block-editor').click();
    await page.keyboard.press('Control+End');
    await page.keyboard.type(', then a storm');

    await page.getByRole('button', { name: 'Page options' }).click();
    await page.getByRole('menuitem', { name: 'Version history' }).click();
    const dialog = page.getByRole('dialog', { name: 'Version history' });
    await expect.poll(() => dialog.getByRole('listbox', { name: 'Versions' }).getByRole('option').allTextContents()).toEqual([expect.stringContaining('Edited')]);
    await expect.poll(() => dialog.locator('.history-toolbar').textContent()).toContain('2 blocks differ from now');
    await page.screenshot({ path: 'test-results/version-history.png' });
    await dialog.getByRole('button', { name: 'Restore this version' }).click();
    await expect.poll(() => page.locator('.toast').allTextContents()).toContainEqual(expect.stringContaining('Restored the version from'));
    await expect.poll(() => page.locator('.page-body').textContent()).toContain('High tide at noon');
    expect(await page.locator('.page-body').textContent()).not.toContain('storm');
    expect(errors).toEqual([]);
    await context.close();
  });
});
