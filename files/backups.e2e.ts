import { afterAll, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../tests/e2e/harness';
import { openNewPage } from '../tests/e2e/pageSteps';

afterAll(closeBrowser);

const sidebar = (page: Page) => page.getByRole('complementary', { name: 'Sidebar' });
const titles = (page: Page) => sidebar(page).getByRole('treeitem').allTextContents();

async function openData(page: Page): Promise<void> {
  await page.locator('.workspace-button').click();
  await page.getByRole('menuitem', { name: 'Data & backups' }).click();
  await page.getByRole('dialog', { name: 'Settings' }).getByRole('tab', { name: 'Data & backups', selected: true }).waitFor();
}

it('restores a saved backup over later changes, keeping a backup of them', async () => {
  const { page, context, errors } = await openApp('#/home');
  await openData(page);
  await page.getByRole('button', { name: 'Back up now' }).click();
  await expect.poll(() => page.locator('.backup-row').count()).toBe(1);
  await page.screenshot({ path: 'test-results/data-backups.png' });
  await page.keyboard.press('Escape');

  await openNewPage(page);
  await page.keyboard.type('Written after the backup');
  await expect.poll(() => titles(page)).toContain('Written after the backup');

  await openData(page);
  const restore = page.getByRole('button', { name: /^Restore the backup from / });
  await restore.click();
  await expect.poll(() => page.locator('.confirm-heading').textContent()).toMatch(/^Replace this workspace with the backup from .+\?$/);
  await page.screenshot({ path: 'test-results/restore-confirm.png' });
  // Escape closes the question alone; the section stays open behind it.
  await page.keyboard.press('Escape');
  await expect.poll(() => page.getByRole('dialog', { name: 'Restore backup?' }).count()).toBe(0);
  expect(await page.getByRole('dialog', { name: 'Settings' }).count()).toBe(1);
  await restore.click();
  const reloaded = page.waitForEvent('load');
  await page.getByRole('button', { name: 'Replace and reload' }).click();
  await reloaded;
  await page.waitForSelector('html[data-ready="true"]');
  await expect.poll(() => titles(page)).not.toContain('Written after the backup');
  expect(await titles(page)).toEqual(['👋Getting started']);

  // The backup of the state before the restore is there to go back to, beside the restored one.
  await openData(page);
  await expect.poll(() => page.locator('.backup-row').count()).toBe(2);
  expect(errors).toEqual([]);
  await context.close();
});
