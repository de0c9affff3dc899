import { afterAll, expect, it } from 'vitest';
import { baseUrl, closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

it('does not seed the welcome pages over a workspace database that comes back empty', async () => {
  const { page, context, errors } = await openApp('#/home');
  await page.keyboard.press('Control+n');
  await page.waitForURL(/#\/page\//);
  await page.keyboard.type('Mine');
  await expect.poll(() => page.evaluate(() => JSON.parse(localStorage.getItem('workspace-marker') ?? '{}').local?.pages)).toBe(3);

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

  await page.getByRole('button', { name: 'Start fresh' }).click();
  await expect.poll(() => page.locator('.card-title').allTextContents()).toEqual(['Getting started', 'A nested page']);
  expect(errors.filter((text) => !text.includes('404 (Not Found)'))).toEqual([]);
  await context.close();
});
