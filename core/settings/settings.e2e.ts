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

it('records a new shortcut, refuses a taken one, and the new one runs and is listed in the shortcuts reference', async () => {
  const { page, context, errors } = await openApp('#/home');
  await page.locator('.workspace-button').click();
  await page.getByRole('menuitem', { name: 'Settings' }).click();
  const dialog = page.getByRole('dialog', { name: 'Settings' });
  await dialog.getByRole('tab', { name: 'Keyboard shortcuts' }).click();
  const quickFind = dialog.getByRole('button', { name: /^Quick find: / });
  await quickFind.click();
  await expect.poll(() => quickFind.textContent()).toBe('Press keys…');
  await page.keyboard.press('Control+K');
  await expect.poll(() => dialog.locator('.settings-error').textContent()).toBe('Ctrl K is already “Search”.');
  await page.keyboard.press('Control+Alt+J');
  await expect.poll(() => quickFind.textContent()).toBe('Ctrl Alt J');
  await dialog.getByRole('button', { name: 'Reset Quick find to Ctrl P' }).waitFor();
  await page.screenshot({ path: 'test-results/settings-shortcuts.png' });

  // Escape while recording only stops it; the next Escape closes the dialog.
  const search = dialog.getByRole('button', { name: /^Search: / });
  await search.click();
  await page.keyboard.press('Escape');
  await expect.poll(() => search.textContent()).toBe('Ctrl K');
  await page.keyboard.press('Escape');
  await expect.poll(() => page.getByRole('dialog').count()).toBe(0);

  await page.keyboard.press('Control+Shift+Slash');
  const reference = page.getByRole('dialog', { name: 'Keyboard shortcuts' });
  await reference.getByRole('region', { name: 'General' }).getByText('Ctrl Alt J').waitFor();
  await page.screenshot({ path: 'test-results/shortcuts-reference.png' });
  await page.keyboard.press('Escape');
  await page.keyboard.press('Control+Alt+J');
  await page.getByRole('dialog', { name: 'Quick find' }).waitFor();
  expect(errors).toEqual([]);
  await context.close();
});
