import { afterAll, describe, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

describe('the search dialog', () => {
  it('finds the welcome text, opens a hit with Enter, and quick find lists recent pages or makes a new one', async () => {
    const { page, context, errors } = await openApp('#/home');
    await page.keyboard.press('Control+K');
    const dialog = page.getByRole('dialog', { name: 'Search' });
    const results = dialog.getByRole('listbox', { name: 'Results' });
    await dialog.getByRole('combobox', { name: 'Search pages' }).fill('offline');
    // The welcome text reaches the index through the back-fill shortly after start-up.
    await expect.poll(() => results.getByRole('option').first().textContent(), { timeout: 15_000 }).toContain('Getting started');
    await expect.poll(() => dialog.locator('.search-snippet mark').first().textContent()).toBe('offline');
    await page.screenshot({ path: 'test-results/search.png' });
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.page-title').textContent()).toBe('Getting started');

    await page.keyboard.press('Control+P');
    const quick = page.getByRole('dialog', { name: 'Quick find' });
    await expect.poll(() => quick.locator('.search-header').textContent()).toBe('Recent');
    await quick.getByRole('combobox', { name: 'Search pages' }).fill('Kelp harvest');
    await expect.poll(() => quick.getByRole('listbox', { name: 'Results' }).getByRole('option').last().textContent()).toBe('New page “Kelp harvest”');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.page-title').textContent()).toBe('Kelp harvest');
    expect(errors).toEqual([]);
    await context.close();
  });
});
