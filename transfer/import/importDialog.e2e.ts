import { afterAll, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';
import { screenshots } from '../../tests/e2e/pageSteps';
import { wordDocument } from './wordFixture';

afterAll(closeBrowser);

const sidebar = (page: Page) => page.getByRole('complementary', { name: 'Sidebar' });

async function chooseFiles(page: Page, button: string, files: { name: string; mimeType: string; buffer: Buffer }[]) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('dialog', { name: 'Import' }).getByRole('button', { name: button }).click();
  await (await chooser).setFiles(files);
}

it('imports a CSV file as a database, a Markdown file and a Word document as pages through the dialog', async () => {
  const { page, context, errors, violations } = await openApp('#/home');
  await sidebar(page).getByRole('button', { name: 'Import' }).click();
  const dialog = page.getByRole('dialog', { name: 'Import' });
  await dialog.waitFor();
  await expect.poll(() => dialog.getByRole('radio').evaluateAll((radios) => radios.map((r) => (r as HTMLInputElement).value))).toEqual([
    'markdown', 'html', 'csv', 'docx',
  ]);
  await expect.poll(() => dialog.getByText('One or more .md files, a folder, or a .zip of a folder.').count()).toBe(1);
  await screenshots(page, 'import-dialog');

  await dialog.getByRole('radio', { name: 'CSV' }).check();
  expect(await dialog.getByRole('button', { name: 'Choose a folder' }).count()).toBe(0);
  const csv = 'Name,Price,Tags\nLamp,$40,home\nDesk,$250,"home, office"\n';
  await chooseFiles(page, 'Choose files', [{ name: 'Furniture.csv', mimeType: 'text/csv', buffer: Buffer.from(csv) }]);
  await expect.poll(() => dialog.getByRole('status').textContent()).toBe('Imported 2 pages, 1 database.');

  await dialog.getByRole('radio', { name: 'Markdown' }).check();
  expect(await dialog.getByRole('status').count()).toBe(0);
  const markdown = '# Reading list\n\nSee [furniture](Furniture.csv) and ![cover](cover.png).\n\n- [ ] a book\n';
  await chooseFiles(page, 'Choose files', [{ name: 'reading.md', mimeType: 'text/markdown', buffer: Buffer.from(markdown) }]);
  await expect.poll(() => dialog.getByRole('status').textContent()).toContain('Imported 1 page.');
  await dialog.getByText('1 note').click();
  await expect.poll(() => dialog.getByText('Missing image cover.png').count()).toBe(1);
  await screenshots(page, 'import-dialog-result');

  await dialog.getByRole('button', { name: 'Open' }).click();
  await expect.poll(() => page.getByRole('textbox', { name: 'Page title' }).textContent()).toBe('Reading list');
  await expect.poll(() => page.locator('.ProseMirror').getByRole('checkbox').count()).toBe(1);
  await screenshots(page, 'import-page');

  await sidebar(page).getByRole('button', { name: 'Import' }).click();
  await dialog.getByRole('radio', { name: 'Word' }).check();
  const docx = 'application/vnd.openxmlformats-officedocument.wordprocessingml.document';
  await chooseFiles(page, 'Choose files', [{ name: 'Report.docx', mimeType: docx, buffer: Buffer.from(wordDocument()) }]);
  await expect.poll(() => dialog.getByRole('status').textContent()).toContain('Imported 1 page and 1 file.');
  await dialog.getByRole('button', { name: 'Open' }).click();
  await expect.poll(() => page.getByRole('textbox', { name: 'Page title' }).textContent()).toBe('Report');
  await expect.poll(() => page.locator('.ProseMirror strong').textContent()).toBe('up');
  await expect.poll(() => page.locator('.ProseMirror img').count()).toBe(1);
  await screenshots(page, 'import-word');

  await sidebar(page).getByRole('treeitem', { name: 'Furniture' }).click();
  const table = page.getByRole('grid').first();
  await expect.poll(() => table.getByText('Desk').count()).toBe(1);
  await expect.poll(() => table.getByText('$250.00').count()).toBeGreaterThan(0);
  await screenshots(page, 'import-database');
  expect(errors).toEqual([]);
  expect(violations).toEqual([]);
  await context.close();
});

it('shows a failure in the dialog and keeps working', async () => {
  const { page, context, errors } = await openApp('#/home');
  await sidebar(page).getByRole('button', { name: 'Import' }).click();
  await chooseFiles(page, 'Choose files', [{ name: 'broken.zip', mimeType: 'application/zip', buffer: Buffer.from('not a zip') }]);
  const dialog = page.getByRole('dialog', { name: 'Import' });
  await expect.poll(() => dialog.getByRole('alert').textContent()).toBe("broken.zip isn't a valid zip file.");
  expect(await dialog.getByRole('button', { name: 'Open' }).count()).toBe(0);
  await page.keyboard.press('Escape');
  await expect.poll(() => page.getByRole('dialog').count()).toBe(0);
  expect(errors).toEqual([]);
  await context.close();
});
