import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

interface DebugDbs {
  create(o: object): { id: string; hostPageId: string; properties: { id: string; type: string }[] };
  addProperty(db: string, o: object): { id: string };
  addRow(id: string, o: object): string;
  views(db: string): { filter: unknown; sorts: unknown[]; groupBy: unknown }[];
}

/** Makes a full-page database of tasks with points and a status and opens it. */
async function openTasks(page: Page): Promise<string> {
  await page.waitForFunction(() => typeof (window as unknown as { __app?: unknown }).__app === 'object');
  const made = await page.evaluate(() => {
    const dbs = (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs;
    const db = dbs.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
    const points = dbs.addProperty(db.id, { type: 'number', name: 'Points' });
    dbs.addProperty(db.id, { type: 'status', name: 'Status' });
    dbs.addProperty(db.id, { type: 'date', name: 'Due' });
    for (const [title, n] of [['Write report', 1], ['Call Ana', 5]] as const) dbs.addRow(db.id, { title, values: { [points.id]: n } });
    return { id: db.id, hostPageId: db.hostPageId };
  });
  await page.evaluate((id) => (window.location.hash = `#/page/${id}`), made.hostPageId);
  await page.locator('.database-frame').waitFor();
  return made.id;
}

/** Both themes, one screenshot each, under `name`. */
async function screenshots(page: Page, name: string): Promise<void> {
  for (const theme of ['light', 'dark']) {
    await page.evaluate((value) => (document.documentElement.dataset.theme = value), theme);
    await page.screenshot({ path: `test-results/${name}-${theme}.png` });
  }
  await page.evaluate(() => (document.documentElement.dataset.theme = 'light'));
}

describe('the view tools', () => {
  it('filters, sorts and groups a view through its popovers, stored at once', async () => {
    const { page, errors } = await openApp('?debug');
    const dbId = await openTasks(page);
    const view = () => page.evaluate((id) => (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs.views(id)[0]!, dbId);
    const frame = page.locator('.database-frame');

    await frame.getByRole('button', { name: 'Filter', exact: true }).click();
    const filters = page.getByRole('dialog', { name: 'Filters' });
    await filters.getByText('No filters yet.').waitFor();
    await filters.getByRole('button', { name: 'Add a rule' }).click();
    await filters.getByLabel('Property').selectOption({ label: 'Points' });
    await filters.getByLabel('Operator').selectOption({ label: '>' });
    await filters.getByLabel('Value for Points').fill('10');
    await expect(frame.locator('.db-empty').textContent()).resolves.toBe('No pages match the filters.');
    await filters.getByRole('button', { name: 'Add a group' }).click();
    await filters.getByLabel('Property').nth(1).selectOption({ label: 'Status' });
    await filters.getByLabel('Operator').nth(1).selectOption({ label: 'Is in group' });
    await filters.getByLabel('Value for Status').selectOption({ label: 'Complete' });
    await filters.getByRole('button', { name: 'Add a rule' }).last().click();
    await filters.getByLabel('Property').nth(2).selectOption({ label: 'Due' });
    await filters.getByLabel('Value for Due').selectOption({ label: 'Exact date' });
    await screenshots(page, 'db-filter-editor');
    await expect(frame.getByRole('button', { name: 'Filter, 3 rules' }).count()).resolves.toBe(1);
    await filters.getByRole('button', { name: 'Delete all filters' }).click();
    await expect.poll(async () => (await view()).filter).toBeNull();
    await page.keyboard.press('Escape');

    await frame.getByRole('button', { name: 'Sort', exact: true }).click();
    const sorts = page.getByRole('dialog', { name: 'Sorts' });
    await sorts.getByText('Rows are in manual order. Drag them to rearrange.').waitFor();
    await sorts.getByLabel('Add a sort').selectOption({ label: 'Points' });
    await sorts.getByLabel('Add a sort').selectOption({ label: 'Due' });
    await sorts.getByLabel('Direction').first().selectOption({ label: 'Descending' });
    await screenshots(page, 'db-sort-editor');
    await expect.poll(async () => (await view()).sorts.length).toBe(2);
    await page.keyboard.press('Escape');

    await frame.getByRole('button', { name: 'View settings' }).click();
    const settings = page.getByRole('dialog', { name: 'View settings' });
    await settings.getByRole('tab', { name: 'Group' }).click();
    await settings.getByLabel('Group by', { exact: true }).selectOption({ label: 'Points' });
    await settings.getByLabel('Bucket size').fill('5');
    await screenshots(page, 'db-view-settings-group');
    await expect.poll(async () => (await view()).groupBy).toEqual({ propertyId: expect.any(String), hidden: [], order: [], granularity: 'month', bucket: 5 });
    await settings.getByRole('tab', { name: 'Properties' }).click();
    await settings.getByRole('button', { name: 'Hide Points' }).click();
    await settings.getByRole('button', { name: 'Show Points' }).waitFor();
    await screenshots(page, 'db-view-settings-properties');
    await settings.getByRole('tab', { name: 'Layout' }).click();
    await screenshots(page, 'db-view-settings-layout');
    await settings.getByRole('radio', { name: 'Board' }).click();
    await settings.getByLabel('Card size').selectOption({ label: 'Large' });
    await expect.poll(async () => (await view()).groupBy).toEqual({ propertyId: expect.any(String), hidden: [], order: [], granularity: 'month', bucket: 5 });
    await screenshots(page, 'db-view-settings-board');
    expect(errors).toEqual([]);
  });
});
