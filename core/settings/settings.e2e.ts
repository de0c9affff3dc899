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

it('opens Settings from the sidebar, and a theme chosen there holds after a reload', async () => {
  const { page, context, errors } = await openApp('#/home');
  await page.getByRole('complementary', { name: 'Sidebar' }).getByRole('button', { name: 'Settings' }).click();
  const dialog = page.getByRole('dialog', { name: 'Settings' });
  await dialog.getByRole('tab', { name: 'Appearance', selected: true }).waitFor();
  const light = (await page.evaluate(() => document.documentElement.dataset.theme)) === 'light';
  await dialog.getByRole('combobox', { name: 'Theme' }).selectOption(light ? 'dark' : 'light');
  const chosen = light ? 'dark' : 'light';
  await expect.poll(() => page.evaluate(() => document.documentElement.dataset.theme)).toBe(chosen);
  await page.screenshot({ path: `test-results/settings-appearance-${chosen}.png` });

  // The section list is reached with Tab and walked with the arrows.
  await dialog.getByRole('tab', { name: 'Appearance' }).focus();
  await page.keyboard.press('ArrowDown');
  await dialog.getByRole('tab', { name: 'Start-up', selected: true }).waitFor();
  await page.keyboard.press('ArrowDown');
  await dialog.getByText('Example: ').waitFor();
  await page.screenshot({ path: `test-results/settings-region-${chosen}.png` });

  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe(chosen);

  // Back to the other theme, to look at the start-up section in it.
  const other = light ? 'light' : 'dark';
  await page.getByRole('complementary', { name: 'Sidebar' }).getByRole('button', { name: 'Settings' }).click();
  await dialog.getByRole('combobox', { name: 'Theme' }).selectOption(other);
  await dialog.getByRole('tab', { name: 'Start-up' }).click();
  await dialog.getByRole('combobox', { name: 'When the app opens, show' }).selectOption('page');
  await dialog.getByRole('combobox', { name: 'Page' }).waitFor();
  await expect.poll(() => page.evaluate(() => document.documentElement.dataset.theme)).toBe(other);
  await page.screenshot({ path: `test-results/settings-startup-${other}.png` });
  expect(errors).toEqual([]);
  await context.close();
});
