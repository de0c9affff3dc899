import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

interface DebugDbs {
  create(o: object): { id: string; hostPageId: string; views: { id: string }[] };
  addRow(id: string, o: object): string;
  addView(db: string, set: string, layout: string): { id: string };
}

/** Makes a full-page database with rows through the controller and opens its page. */
async function openDatabase(page: Page, titles: readonly string[]): Promise<{ id: string; hostPageId: string }> {
  await page.waitForFunction(() => typeof (window as unknown as { __app?: unknown }).__app === 'object');
  const made = await page.evaluate((rows) => {
    const dbs = (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs;
    const db = dbs.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
    for (const title of rows) dbs.addRow(db.id, { title });
    return { id: db.id, hostPageId: db.hostPageId };
  }, titles);
  await page.evaluate((id) => (window.location.hash = `#/page/${id}`), made.hostPageId);
  await page.locator('.database-frame').waitFor();
  return made;
}

describe('the database frame', () => {
  it('searches, keeps the chosen view per device and guards the last view', async () => {
    const { page, errors } = await openApp('?debug');
    const db = await openDatabase(page, ['Write report', 'Call Ana']);
    const frame = page.locator('.database-frame');
    // A full page has no title line of its own: the page title names the database.
    await expect(frame.getByLabel('Database name').count()).resolves.toBe(0);

    await frame.getByRole('button', { name: 'Search', exact: true }).click();
    await frame.getByLabel('Search this view').fill('abc');
    await expect(frame.locator('.db-empty').textContent()).resolves.toBe('No pages match “abc”.');
    await frame.getByLabel('Search this view').press('Escape');
    await expect(frame.getByLabel('Search this view').count()).resolves.toBe(0);
    await expect(frame.locator('.db-empty').count()).resolves.toBe(0);

    // The only view cannot be deleted.
    await frame.getByRole('tab', { name: 'Table' }).click();
    await expect(page.getByRole('menuitem', { name: 'Delete view' }).isDisabled()).resolves.toBe(true);
    await page.keyboard.press('Escape');

    // A second view, renamed, stays chosen after a reload.
    await page.evaluate((id) => (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs.addView(id, 'main', 'table'), db.id);
    const second = frame.getByRole('tab').nth(1);
    await second.click();
    await second.click();
    await page.getByRole('menuitem', { name: 'Rename' }).click();
    await frame.getByLabel('View name').fill('Mine');
    await frame.getByLabel('View name').press('Enter');
    await expect(frame.getByRole('tab', { name: 'Mine' }).getAttribute('aria-selected')).resolves.toBe('true');
    await page.reload();
    await page.locator('.database-frame').waitFor();
    await expect(page.getByRole('tab', { name: 'Mine' }).getAttribute('aria-selected')).resolves.toBe('true');
    await page.getByRole('button', { name: 'Filter' }).click();
    await page.screenshot({ path: 'test-results/db-frame.png' });
    expect(errors).toEqual([]);
  });

  it('points a linked view at a database from the picker', async () => {
    const { page, errors } = await openApp('?debug');
    await openDatabase(page, ['One']);
    const hostId = await page.evaluate(() => {
      const app = (window as unknown as { __app: { createPage(parent: string | null, title: string): string } }).__app;
      return app.createPage(null, 'Dashboard');
    });
    await page.evaluate((id) => (window.location.hash = `#/page/${id}`), hostId);
    const body = page.locator('.tiptap').first();
    await body.click();
    await page.keyboard.type('/linked');
    await page.getByRole('option', { name: /Linked view/ }).first().click();
    const picker = page.locator('.db-source-picker');
    await expect(picker.locator('.db-source-heading').textContent()).resolves.toBe('Linked view: choose a data source');
    await picker.getByLabel('Search databases…').fill('zzz');
    await expect(picker.locator('.db-muted').textContent()).resolves.toBe('No matching databases');
    await picker.getByLabel('Search databases…').fill('task');
    await picker.getByRole('button', { name: /Tasks/ }).click();
    const frame = page.locator('.database-block .database-frame');
    await frame.getByRole('tab', { name: 'Table' }).waitFor();
    await expect(frame.getByRole('button', { name: 'Open the source database, on Tasks' }).count()).resolves.toBe(1);
    await page.screenshot({ path: 'test-results/db-linked-view.png' });
    expect(errors).toEqual([]);
  });
});
