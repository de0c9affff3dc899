import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

interface DebugDbs {
  create(o: object): { id: string; hostPageId: string; properties: { id: string }[] };
  views(db: string): { id: string }[];
  addProperty(db: string, o: object): { id: string };
  addRow(id: string, o: object): string;
}

/** A full-page database with Tags, a percent number and a date, and two rows; its page is opened. */
async function openTracker(page: Page): Promise<{ hostPageId: string; rows: string[] }> {
  await page.waitForFunction(() => typeof (window as unknown as { __app?: unknown }).__app === 'object');
  const made = await page.evaluate(() => {
    const dbs = (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs;
    const db = dbs.create({ parentId: null, inline: false, name: 'Tracker', blankRows: 0 });
    const viewId = dbs.views(db.id)[0]!.id;
    dbs.addProperty(db.id, { type: 'number', name: 'Share', viewId, config: { number: { format: 'percent' } } });
    dbs.addProperty(db.id, { type: 'date', name: 'Due', viewId });
    const rows = ['Plan', 'Ship'].map((title) => dbs.addRow(db.id, { title }));
    return { hostPageId: db.hostPageId, rows };
  });
  await page.evaluate((id) => (window.location.hash = `#/page/${id}`), made.hostPageId);
  await page.locator('.database-frame').waitFor();
  return made;
}

describe('cells in the running app', () => {
  it('edits options, numbers and dates in their pop-overs and lists them on the row page', async () => {
    const { page, errors } = await openApp('?debug', { clock: new Date(2026, 2, 4, 10, 30) });
    const made = await openTracker(page);
    const row = page.locator('[role="row"]', { hasText: 'Plan' }).first();
    const cellOf = async (column: string) => {
      const headers = await page.locator('[role="columnheader"]').allTextContents();
      return row.locator('[role="gridcell"]').nth(headers.findIndex((h) => h.trim() === column));
    };

    await (await cellOf('Tags')).click();
    const search = page.getByLabel('Search or create an option for Tags');
    await search.fill('Urgent');
    await expect(page.getByRole('option').allTextContents()).resolves.toEqual(['Create Urgent']);
    await search.press('Enter');
    await search.press('Escape');
    await expect((await cellOf('Tags')).locator('.db-tag').textContent()).resolves.toBe('Urgent');

    await (await cellOf('Share')).click();
    await page.getByLabel('Share', { exact: true }).fill('25%');
    await page.getByLabel('Share', { exact: true }).press('Enter');
    await expect((await cellOf('Share')).textContent()).resolves.toBe('25%');

    await (await cellOf('Due')).click();
    await page.getByRole('button', { name: 'March 12, 2026' }).click();
    await page.getByText('Include time').click();
    await page.keyboard.press('Escape');
    await expect((await cellOf('Due')).textContent()).resolves.toBe('Mar 12, 2026 9:00 AM');

    await page.evaluate((id) => (window.location.hash = `#/page/${id}`), made.rows[0]!);
    const properties = page.getByRole('region', { name: 'Properties' });
    await properties.waitFor();
    await expect(properties.locator('.db-prop-name').allTextContents()).resolves.toEqual(['Tags', 'Share', 'Due']);
    await page.screenshot({ path: 'test-results/cells-row-light.png' });
    await page.evaluate(() => (document.documentElement.dataset.theme = 'dark'));
    await properties.getByRole('button', { name: /^Tags/ }).nth(1).click();
    await page.getByLabel('Edit option Urgent').click();
    await page.screenshot({ path: 'test-results/cells-option-dark.png' });
    expect(errors).toEqual([]);
  });
});
