import { afterAll, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

const sidebar = (page: Page) => page.getByRole('complementary', { name: 'Sidebar' });
const title = (page: Page) => page.getByRole('textbox', { name: 'Page title' });
const toasts = (page: Page) => page.locator('.toast').allTextContents();

async function pageAction(page: Page, pageTitle: string, action: string | RegExp) {
  await sidebar(page).getByRole('treeitem', { name: pageTitle, exact: true }).click();
  await expect.poll(() => title(page).textContent()).toBe(pageTitle);
  await page.getByRole('button', { name: 'Page options' }).click();
  await page.getByRole('menuitem', { name: action }).click();
}

it('duplicates a page with its sub-page, right after it, and opens the copy', async () => {
  const { page, context, errors } = await openApp('#/home');
  const nested = page.locator('[data-type="pageBlock"]', { hasText: 'A nested page' });
  await sidebar(page).getByRole('treeitem', { name: 'Getting started', exact: true }).click();
  await nested.click();
  await expect.poll(() => title(page).textContent()).toBe('A nested page');
  const original = await page.evaluate(() => location.hash);

  await pageAction(page, 'Getting started', 'Duplicate');
  await expect.poll(() => title(page).textContent()).toBe('Getting started (copy)');
  await expect.poll(() => toasts(page)).toContain('Page duplicated');
  const top = sidebar(page).locator('[role="treeitem"][aria-level="1"]');
  const names = await top.evaluateAll((items) => items.map((item) => item.getAttribute('aria-label')));
  expect(names.indexOf('Getting started (copy)')).toBe(names.indexOf('Getting started') + 1);
  // The copy's page block opens the copied sub-page, not the original.
  await nested.click();
  await expect.poll(() => title(page).textContent()).toBe('A nested page');
  expect(await page.evaluate(() => location.hash)).not.toBe(original);
  expect(errors).toEqual([]);
  await context.close();
});

it('saves a page as a template and makes a page from it; builds a team wiki', async () => {
  const { page, context, errors } = await openApp('#/home');
  await pageAction(page, 'Getting started', 'Save as template');
  await expect.poll(() => toasts(page)).toContain('Saved to your templatesView');
  await page.locator('.toast').getByRole('button').click();
  const dialog = page.getByRole('dialog', { name: 'Templates' });
  await dialog.waitFor();
  expect(await dialog.getByRole('button', { name: 'Meeting notes', pressed: true }).count()).toBe(1);
  for (const theme of ['light', 'dark']) {
    await page.evaluate((value) => (document.documentElement.dataset.theme = value), theme);
    await page.screenshot({ path: `test-results/templates-${theme}.png` });
  }
  await page.evaluate(() => (document.documentElement.dataset.theme = 'light'));

  await dialog.getByRole('button', { name: 'Getting started' }).click();
  await expect.poll(() => dialog.locator('.template-description').textContent()).toMatch(/^Saved just now\. Using it makes a copy/);
  await page.screenshot({ path: 'test-results/templates-saved.png' });
  await dialog.getByRole('button', { name: 'Use template' }).click();
  await expect.poll(() => toasts(page)).toContain('Added “Getting started”');
  expect(await dialog.count()).toBe(0);
  await expect.poll(() => title(page).textContent()).toBe('Getting started');
  expect(await page.locator('[data-type="pageBlock"]', { hasText: 'A nested page' }).count()).toBe(1);
  // The template itself never shows in the page tree.
  expect(await sidebar(page).getByRole('treeitem', { name: 'Getting started', exact: true }).count()).toBe(2);

  await sidebar(page).getByRole('button', { name: 'Templates' }).click();
  await dialog.getByRole('button', { name: 'Team wiki' }).click();
  await dialog.getByRole('button', { name: 'Use template' }).click();
  await expect.poll(() => title(page).textContent()).toBe('Team wiki');
  await expect.poll(() => page.locator('[data-type="pageBlock"]').allTextContents()).toHaveLength(4);
  expect(await page.locator('.mention-page', { hasText: 'Getting started' }).count()).toBe(1);
  await expect.poll(() => toasts(page)).toContain('Added “Team wiki”');
  await page.screenshot({ path: 'test-results/templates-wiki.png' });
  expect(errors).toEqual([]);
  await context.close();
});

it('builds each built-in database template and opens its database page', async () => {
  const { page, context, errors } = await openApp('#/home');
  const dialog = page.getByRole('dialog', { name: 'Templates' });
  for (const [name, opened] of [
    ['Task tracker', 'Tasks'],
    ['Projects & tasks', 'Projects & tasks'],
    ['Habit tracker', 'Habits'],
    ['Meeting notes', 'Meetings'],
    ['Reading list', 'Reading list'],
    ['Weekly plan', /^Week of /],
  ] as const) {
    await sidebar(page).getByRole('button', { name: 'Templates' }).click();
    await dialog.getByRole('button', { name }).click();
    await dialog.getByRole('button', { name: 'Use template' }).click();
    await expect.poll(() => toasts(page)).toContain(`Added “${name}”`);
    await expect.poll(() => title(page).textContent()).toMatch(opened);
    await page.waitForTimeout(300);
    await page.screenshot({ path: `test-results/template-${name.replace(/\W+/g, '-').toLowerCase()}.png` });
  }
  expect(errors).toEqual([]);
  await context.close();
});
