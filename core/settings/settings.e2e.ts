import { afterAll, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

it.each([
  ['expanded null', '{"expanded":null}'],
  ['keymap null', '{"keymap":null}'],
  ['unknown theme', '{"theme":"purple"}'],
  ['width as text', '{"sidebarWidth":"wide","locale":"not a locale!"}'],
])('launches into the workspace with damaged settings: %s', async (_name, stored) => {
  const { page, context, errors } = await openApp();
  await page.waitForURL(/#\/page\//);
  await page.addInitScript((text) => localStorage.setItem('workspace-prefs', text), stored);
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  await expect.poll(() => page.locator('.page-title').textContent()).toBe('Getting started');
  expect(await page.locator('.sidebar').count()).toBe(1);
  expect(await page.locator('[role="alert"]').count()).toBe(0);
  if (stored.includes('purple')) await page.screenshot({ path: 'test-results/damaged-settings.png' });
  expect(errors).toEqual([]);
  await context.close();
});
