import { afterAll, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

it('keeps versions of a map, shows them as outline lines and restores one', async () => {
  const { page, context, errors } = await openApp('#/maps');
  await page.getByRole('button', { name: 'New map' }).click();
  await page.waitForSelector('.nm-canvas');
  await page.getByRole('textbox', { name: 'Map title' }).fill('Garden');
  await page.keyboard.press('Enter');
  await page.locator('.nm-card .nm-title', { hasText: 'Central idea' }).waitFor();
  const route = await page.evaluate(() => location.hash);
  // Leaving the map stores its first state; the next visit adds an idea and leaves again.
  await page.evaluate(() => (location.hash = '#/home'));
  await page.waitForSelector('.nm-canvas', { state: 'detached' });
  await page.evaluate((hash) => (location.hash = hash), route);
  await page.waitForSelector('.nm-canvas');
  await page.locator('.nm-card', { hasText: 'Central idea' }).click();
  await page.keyboard.press('Tab');
  await page.keyboard.type('Soil');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Escape');
  await expect.poll(() => page.locator('.nm-card .nm-title').allTextContents()).toContain('Soil');
  await page.evaluate(() => (location.hash = '#/home'));
  await page.waitForSelector('.nm-canvas', { state: 'detached' });
  await page.evaluate((hash) => (location.hash = hash), route);
  await page.waitForSelector('.nm-canvas');

  await page.getByRole('button', { name: 'Page options' }).click();
  await page.getByRole('menuitem', { name: 'Version history' }).click();
  const dialog = page.getByRole('dialog', { name: 'Version history' });
  await expect.poll(() => dialog.getByRole('option').count()).toBe(2);
  await expect.poll(() => dialog.locator('.history-toolbar .muted').textContent()).toBe('Same as now');
  await dialog.getByRole('option').nth(1).click();
  await expect.poll(() => dialog.locator('.history-toolbar .muted').textContent()).toBe('1 line differs from now');
  expect(await dialog.locator('.diff-line.is-add').textContent()).toContain('Soil');
  await page.screenshot({ path: 'test-results/map-history.png' });
  await dialog.getByRole('button', { name: 'Restore this version' }).click();
  await expect.poll(() => page.locator('.nm-card .nm-title').allTextContents()).toEqual(['Central idea']);
  await expect.poll(() => page.locator('.toast').allTextContents()).toEqual(expect.arrayContaining([expect.stringMatching(/^Restored the version from /)]));
  expect(errors).toEqual([]);
  await context.close();
});
