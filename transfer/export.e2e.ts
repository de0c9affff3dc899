import { afterAll, expect, it } from 'vitest';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../tests/e2e/harness';

afterAll(closeBrowser);

const sidebar = (page: Page) => page.getByRole('complementary', { name: 'Sidebar' });

async function openExport(page: Page, title: string) {
  await sidebar(page).getByRole('treeitem', { name: title }).click();
  await page.getByRole('button', { name: 'Page options' }).click();
  await page.getByRole('menuitem', { name: /^Export/ }).click();
  const dialog = page.getByRole('dialog', { name: `Export “${title}”` });
  await dialog.waitFor();
  return dialog;
}

it('exports a page with its sub-page as a ZIP that a standard unzip opens', async () => {
  const { page, context, errors } = await openApp('#/home');
  const dialog = await openExport(page, 'Getting started');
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

it('prints a page from an invisible frame holding the page alone', async () => {
  const { page, context, errors } = await openApp('#/home');
  const dialog = await openExport(page, 'Getting started');
  await dialog.getByText('PDF', { exact: true }).click();
  expect(await dialog.getByRole('switch').count()).toBe(0);
  await page.evaluate(() => {
    // The print dialog cannot be driven here; the frame's document is what it would print.
    const original = Object.getOwnPropertyDescriptor(HTMLIFrameElement.prototype, 'contentWindow')!.get!;
    Object.defineProperty(HTMLIFrameElement.prototype, 'contentWindow', {
      get(this: HTMLIFrameElement) {
        const frameWindow = original.call(this) as Window;
        frameWindow.print = () => (window as unknown as { printed?: string[] }).printed?.push(frameWindow.document.title) ?? 0;
        return frameWindow;
      },
    });
    (window as unknown as { printed: string[] }).printed = [];
  });
  await dialog.getByRole('button', { name: 'Export' }).click();
  await expect.poll(() => page.evaluate(() => (window as unknown as { printed: string[] }).printed)).toEqual(['Getting started']);
  const frame = page.locator('iframe[aria-hidden="true"]');
  expect(await frame.evaluate((element: HTMLIFrameElement) => element.contentDocument?.querySelector('h1')?.textContent)).toBe('👋 Getting started');
  expect(await page.getByRole('dialog').count()).toBe(0);
  expect(errors).toEqual([]);
  await context.close();
});
