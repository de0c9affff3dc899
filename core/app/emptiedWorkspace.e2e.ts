import { afterAll, expect, it } from 'vitest';
import { baseUrl, closeBrowser, openApp } from '../../tests/e2e/harness';
import { openNewPage } from '../../tests/e2e/pageSteps';

afterAll(closeBrowser);

it('does not seed the welcome pages over a workspace database that comes back empty, and restores a backup there', async () => {
  const { page, context, errors } = await openApp('#/home');
  await openNewPage(page);
  await page.keyboard.type('Mine');
  await expect.poll(() => page.title()).toBe('Mine');
  await expect.poll(() => page.evaluate(() => JSON.parse(localStorage.getItem('workspace-marker') ?? '{}').local?.pages)).toBe(3);
  await page.locator('.workspace-button').click();
  await page.getByRole('menuitem', { name: 'Data & backups' }).click();
  await page.getByRole('button', { name: 'Back up now' }).click();
  await expect.poll(() => page.locator('.backup-row').count()).toBe(1);

  // What the browser does with a damaged database: drop it and open it empty. The page that
  // does it is a missing one of the same origin, so the app holds no connection meanwhile.
  await page.goto(baseUrl() + 'no-app-here');
  await page.evaluate(
    () =>
      new Promise<void>((resolve, reject) => {
        const request = indexedDB.deleteDatabase('workspace');
        request.onsuccess = () => resolve();
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error('blocked'));
      }),
  );
  const warnings: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'warning') warnings.push(message.text());
  });
  await page.goto(baseUrl() + '#/home');
  await page.waitForSelector('html[data-ready="true"]');
  const alert = page.getByRole('alert');
  await expect.poll(() => alert.locator('h1').textContent()).toBe('Your workspace couldn’t be read');
  expect(await alert.textContent()).toContain('This device held 3 pages');
  await page.screenshot({ path: 'test-results/unreadable-workspace.png' });
  expect(warnings.filter((text) => text.startsWith('[storage]'))).toHaveLength(1);

  // Nothing was written while the screen shows: another launch still says the same.
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  await expect.poll(() => alert.locator('h1').textContent()).toBe('Your workspace couldn’t be read');

  // The backups live in their own database, so the one saved before is offered.
  const reloaded = page.waitForEvent('load');
  await page.getByRole('button', { name: /^Restore the backup from / }).click();
  await reloaded;
  await page.waitForSelector('html[data-ready="true"]');
  await page.evaluate(() => (window.location.hash = '#/home'));
  await expect.poll(() => page.locator('.card-title').allTextContents()).toEqual(['Mine', 'Getting started', 'A nested page']);
  expect(errors.filter((text) => !text.includes('404 (Not Found)'))).toEqual([]);
  await context.close();
});
