import { afterAll, expect, it } from 'vitest';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../tests/e2e/harness';

afterAll(closeBrowser);

const sidebar = (page: Page) => page.getByRole('complementary', { name: 'Sidebar' });
const titles = (page: Page) => sidebar(page).getByRole('treeitem').allTextContents();

async function openData(page: Page): Promise<void> {
  await page.locator('.workspace-button').click();
  await page.getByRole('menuitem', { name: 'Data & backups' }).click();
  await page.getByRole('dialog', { name: 'Data & backups' }).waitFor();
}

it('restores a saved backup over later changes, keeping a backup of them', async () => {
  const { page, context, errors } = await openApp('#/home');
  await openData(page);
  await page.getByRole('button', { name: 'Back up now' }).click();
  await expect.poll(() => page.locator('.backup-row').count()).toBe(1);
  await page.screenshot({ path: 'test-results/data-backups.png' });
  await page.keyboard.press('Escape');

  await page.keyboard.press('Control+n');
  await page.waitForURL(/#\/page\//);
  await page.keyboard.type('Written after the backup');
  await expect.poll(() => titles(page)).toContain('Written after the backup');

  await openData(page);
  const restore = page.getByRole('button', { name: /^Restore the backup from / });
  await restore.click();
  await expect.poll(() => page.locator('.confirm-heading').textContent()).toMatch(/^Replace this workspace with the backup from .+\?$/);
  await page.screenshot({ path: 'test-results/restore-confirm.png' });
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

it('exports a page with its sub-page as a ZIP that a standard unzip opens', async () => {
  const { page, context, errors } = await openApp('#/home');
  await sidebar(page).getByRole('treeitem', { name: 'Getting started' }).click();
  await page.getByRole('button', { name: 'Page options' }).click();
  await page.getByRole('menuitem', { name: /^Export/ }).click();
  const dialog = page.getByRole('dialog', { name: 'Export “Getting started”' });
  await dialog.waitFor();
  expect(await dialog.getByRole('switch', { name: 'Include sub-pages and databases (as a .zip)' }).isChecked()).toBe(true);
  await page.screenshot({ path: 'test-results/export-dialog.png' });
  const download = page.waitForEvent('download');
  await dialog.getByRole('button', { name: 'Export' }).click();
  const file = await download;
  expect(file.suggestedFilename()).toBe('Getting started.zip');
  const folder = mkdtempSync(join(tmpdir(), 'kelpmill-export-'));
  try {
    const archive = join(folder, 'export.zip');
    await file.saveAs(archive);
    const listing = execFileSync('unzip', ['-Z1', archive], { encoding: 'utf8' }).trim().split('\n').sort();
    expect(listing).toEqual(['Getting started.md', 'Getting started/A nested page.md']);
    const text = execFileSync('unzip', ['-p', archive, 'Getting started.md'], { encoding: 'utf8' });
    expect(text.startsWith('# Getting started\n\n')).toBe(true);
    expect(text).toContain('(Getting%20started/A%20nested%20page.md)');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
  await expect.poll(() => page.locator('.toast').allTextContents()).toContain('Exported 2 pages');
  expect(errors).toEqual([]);
  await context.close();
});
