import { afterAll, describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { closeBrowser, openApp } from '../tests/e2e/harness';

afterAll(closeBrowser);

/** The table's cell of a row (by its title, or its position) and a column (by its header). */
async function cell(frame: Locator, row: number, column: string): Promise<Locator> {
  const headers = await frame.locator('[role="columnheader"]').allTextContents();
  const index = headers.findIndex((h) => h.trim() === column);
  if (index < 0) throw new Error(`no column ${column} in ${headers.join(', ')}`);
  return frame.locator('.db-table-body [role="row"]').nth(row).locator('[role="gridcell"]').nth(index);
}

/** Adds a property of a type from the header's "+" and names it in its menu. */
async function addProperty(page: Page, frame: Locator, type: string, name: string): Promise<void> {
  await frame.getByRole('button', { name: 'Add a property' }).click();
  await page.getByRole('menuitemradio', { name: type }).click();
  const nameField = page.getByLabel('Property name');
  await nameField.fill(name);
  await nameField.press('Enter');
}

describe('a task tracker built from nothing', () => {
  it('takes a title, status, date, number and formula, filters, sorts and groups them, and keeps it all after a relaunch', async () => {
    const { page, errors } = await openApp('?debug');
    await page.waitForFunction(() => typeof (window as unknown as { __app?: unknown }).__app === 'object');
    const pageId = await page.evaluate(() => (window as unknown as { __app: { createPage(p: null, t: string): string } }).__app.createPage(null, 'Tracker'));
    await page.evaluate((id) => (window.location.hash = `#/page/${id}`), pageId);
    await page.locator('.tiptap').first().click();
    await page.keyboard.type('/table');
    await page.getByRole('option', { name: /Table view/ }).first().click();
    const frame = page.locator('.database-block .database-frame');
    await frame.getByLabel('Database name').fill('Tasks');

    await addProperty(page, frame, 'Status', 'Status');
    await addProperty(page, frame, 'Date', 'Due');
    await addProperty(page, frame, 'Number', 'Points');
    await frame.getByRole('button', { name: 'Add a property' }).click();
    await page.getByRole('menuitemradio', { name: 'Formula' }).click();
    await page.getByLabel('Property name').fill('Score');
    await page.getByRole('button', { name: 'Edit formula' }).click();
    const formula = page.getByRole('dialog', { name: 'Edit formula for Score' });
    await formula.locator('textarea').fill('prop("Points") * 2');
    await formula.getByRole('button', { name: 'Done' }).click();
    await page.keyboard.press('Escape');

    const titles = ['Write report', 'Call Ana', 'Plan trip'];
    const points = ['3', '5', '1'];
    for (const [i, title] of titles.entries()) {
      await (await cell(frame, i, 'Name')).click();
      await page.keyboard.type(title);
      await page.keyboard.press('Enter');
      await (await cell(frame, i, 'Points')).click();
      await page.keyboard.type(points[i]!);
      await page.keyboard.press('Enter');
    }
    await (await cell(frame, 0, 'Status')).click();
    await page.getByRole('listbox', { name: 'Status' }).getByRole('option', { name: /Done/ }).first().click();
    await expect((await cell(frame, 0, 'Status')).textContent()).resolves.toContain('Done');
    await expect((await cell(frame, 1, 'Score')).textContent()).resolves.toBe('10');
    await page.screenshot({ path: 'test-results/db-tracker-table.png' });

    // Points greater than 2, highest first, grouped by status.
    await frame.getByRole('button', { name: 'Filter' }).click();
    const filters = page.getByRole('dialog', { name: 'Filters' });
    await filters.getByRole('button', { name: 'Add a rule' }).click();
    await filters.getByLabel('Property').selectOption({ label: 'Points' });
    await filters.getByLabel('Operator').selectOption({ label: '>' });
    await filters.getByLabel('Value for Points').fill('2');
    await page.keyboard.press('Escape');
    await frame.getByRole('button', { name: 'Sort' }).click();
    const sorts = page.getByRole('dialog', { name: 'Sorts' });
    await sorts.getByLabel('Add a sort').selectOption({ label: 'Points' });
    await sorts.getByLabel('Direction').selectOption({ label: 'Descending' });
    await page.keyboard.press('Escape');
    const shownTitles = () => frame.locator('.db-table-body [role="row"] .db-title-text').allTextContents();
    await expect.poll(shownTitles).toEqual(['Call Ana', 'Write report']);
    await frame.getByRole('button', { name: 'View settings' }).click();
    const settings = page.getByRole('dialog', { name: 'View settings' });
    await settings.getByRole('tab', { name: 'Group' }).click();
    await settings.getByLabel('Group by').selectOption({ label: 'Status' });
    await page.keyboard.press('Escape');
    await expect.poll(() => frame.locator('.db-table-group').count()).toBeGreaterThan(0);
    await page.screenshot({ path: 'test-results/db-tracker-grouped.png' });

    await page.reload();
    const again = page.locator('.database-block .database-frame');
    await again.waitFor();
    await expect(again.getByLabel('Database name').inputValue()).resolves.toBe('Tasks');
    await expect.poll(() => again.locator('.db-table-group').count()).toBeGreaterThan(0);
    // The row set to Done sits under its heading.
    await expect(again.locator('.db-table-group', { hasText: 'Done' }).textContent()).resolves.toContain('1');
    await expect(again.getByRole('button', { name: 'Filter, 1 rule' }).count()).resolves.toBe(1);

    // A row opens as a page with its properties under the title.
    await again.locator('.db-title-text', { hasText: 'Write report' }).hover();
    await again.getByRole('button', { name: 'Open Write report' }).click();
    const properties = page.getByRole('region', { name: 'Properties' });
    await properties.waitFor();
    await expect(properties.textContent()).resolves.toMatch(/Status.*Done.*Points.*3.*Score.*6/);
    await page.screenshot({ path: 'test-results/db-tracker-row.png' });
    expect(errors).toEqual([]);
  });
});
