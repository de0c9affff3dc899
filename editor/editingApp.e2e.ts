import { afterAll, describe, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../tests/e2e/harness';
import { blockMenu, clickBody, openNewPage } from '../tests/e2e/pageSteps';

afterAll(closeBrowser);

describe('editing a page of the app', () => {
  it('builds a page from the slash menu and typing rules, links a page and moves a block to another page', async () => {
    const { page, context, errors, violations } = await openApp('#/home');
    await openNewPage(page);
    const body = page.locator('.block-editor');
    await clickBody(page);
    const k = page.keyboard;
    await k.type('/table');
    const rows = page.locator('[aria-label="Insert block"] [role="option"] .slash-label');
    await expect.poll(() => rows.allTextContents().then((labels) => labels.slice(0, 2))).toEqual(['Table', 'Table view']);
    await k.press('Escape');
    await k.press('Control+a');
    await k.press('Backspace');
    await k.type('## Plan');
    await k.press('Enter');
    await k.type('[] write it down');
    await k.press('Enter');
    await k.press('Enter');
    await k.type('Move me');
    await expect.poll(() => body.locator('h2').textContent()).toBe('Plan');
    expect(await body.locator('ul[data-type="taskList"] p').textContent()).toBe('write it down');

    // The block goes to the welcome page through the workspace and is gone here.
    await k.press('Control+/');
    const menu = await blockMenu(page);
    // Comments are built: the block menu and the top bar lead to them.
    expect(await menu.getByRole('menuitem').allTextContents()).toContainEqual(expect.stringContaining('Comment'));
    expect(await page.getByRole('button', { name: 'Show comments' }).count()).toBe(1);
    await k.type('move');
    await k.press('Enter');
    await page.getByRole('dialog', { name: 'Move to' }).waitFor();
    await k.type('nested');
    await k.press('Enter');
    await expect.poll(() => page.locator('.toast').allTextContents()).toContainEqual(expect.stringContaining('Moved to A nested page'));
    expect(await body.textContent()).not.toContain('Move me');

    await body.locator('p').last().click();
    await k.type('/link to');
    await k.press('Enter');
    await page.getByRole('dialog', { name: 'Link to page' }).waitFor();
    await k.type('Getting');
    await k.press('Enter');
    await expect.poll(() => body.locator('[data-type="pageBlock"], .page-block').count()).toBeGreaterThan(0);
    await page.screenshot({ path: 'test-results/editing-app.png' });
    expect(errors).toEqual([]);
    expect(violations).toEqual([]);
    await context.close();
  });

  it('Mod+K on selected text opens the link field, not the search dialog', async () => {
    const { page, context, errors } = await openApp('#/home');
    await openNewPage(page);
    await clickBody(page);
    const k = page.keyboard;
    await k.type('Read the guide');
    await k.press('Shift+Home');
    await page.getByRole('toolbar', { name: 'Formatting' }).waitFor();
    expect(await page.getByRole('toolbar', { name: 'Formatting' }).getByRole('button', { name: 'Comment' }).count()).toBe(1);
    await k.press('Control+k');
    await page.getByRole('textbox', { name: 'Link address' }).waitFor();
    await k.type('https://example.com/guide');
    await k.press('Enter');
    await expect.poll(() => page.locator('.block-editor a').getAttribute('href')).toBe('https://example.com/guide');
    expect(await page.getByRole('dialog', { name: 'Search' }).count()).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});
