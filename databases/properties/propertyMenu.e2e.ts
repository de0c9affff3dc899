import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

interface DebugDbs {
  create(o: object): { id: string; hostPageId: string };
  addRow(id: string, o: object): string;
  addProperty(id: string, o: object): { id: string };
  addOption(id: string, propId: string, name: string): unknown;
  database(id: string): { properties: { id: string; name: string; type: string }[] } | undefined;
  views(id: string): { visible: string[]; filter: { items: { propertyId?: string }[] } | null }[];
}

/** Makes a full-page table with Tags (three options), Notes and Points, and opens it. */
async function openTable(page: Page): Promise<string> {
  await page.waitForFunction(() => typeof (window as unknown as { __app?: unknown }).__app === 'object');
  const made = await page.evaluate(() => {
    const dbs = (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs;
    const db = dbs.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
    const tags = dbs.database(db.id)!.properties.find((p) => p.name === 'Tags')!;
    for (const name of ['Urgent', 'Later', 'Someday']) dbs.addOption(db.id, tags.id, name);
    dbs.addProperty(db.id, { type: 'text', name: 'Notes' });
    dbs.addProperty(db.id, { type: 'number', name: 'Points' });
    for (const title of ['Write report', 'Call Ana']) dbs.addRow(db.id, { title });
    return { id: db.id, hostPageId: db.hostPageId };
  });
  await page.evaluate((id) => (window.location.hash = `#/page/${id}`), made.hostPageId);
  await page.locator('.database-frame').waitFor();
  return made.id;
}

const columns = (page: Page, dbId: string) =>
  page.evaluate((id) => {
    const dbs = (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs;
    const names = new Map(dbs.database(id)!.properties.map((p) => [p.id, `${p.name}:${p.type}`]));
    return dbs.views(id)[0]!.visible.map((p) => names.get(p));
  }, dbId);

/** Both themes, one screenshot each. */
async function shoot(page: Page, name: string): Promise<void> {
  for (const theme of ['light', 'dark']) {
    await page.evaluate((value) => (document.documentElement.dataset.theme = value), theme);
    await page.screenshot({ path: `test-results/${name}-${theme}.png` });
  }
  await page.evaluate(() => (document.documentElement.dataset.theme = 'light'));
}

describe('the property menu', () => {
  it('renames, retypes and configures a column from its header with the keyboard, inside the window', async () => {
    const { page, errors } = await openApp('?debug');
    const dbId = await openTable(page);
    await page.locator('.db-table-header-button', { hasText: 'Tags' }).click();
    const menu = page.getByRole('dialog', { name: 'Tags property' });
    await menu.waitFor();
    await shoot(page, 'property-menu-options');
    const box = (await menu.boundingBox())!;
    expect(box.x + box.width).toBeLessThanOrEqual(1280);
    expect(box.y + box.height).toBeLessThanOrEqual(820);

    // An option's own menu opens beside it; choosing a colour keeps both open, Escape closes only it.
    await menu.getByRole('button', { name: 'Edit option Urgent' }).click();
    const option = page.getByRole('dialog', { name: 'Edit option Urgent' });
    await option.getByRole('group', { name: 'Colours' }).getByRole('button', { name: 'Red' }).click();
    await expect(menu.locator('.db-tag', { hasText: 'Urgent' }).getAttribute('class')).resolves.toContain('tag-red');
    await shoot(page, 'property-menu-option-menu');
    await page.keyboard.press('Escape');
    await expect(option.count()).resolves.toBe(0);
    await expect(menu.count()).resolves.toBe(1);
    await menu.getByLabel('Property name').focus();

    // The name field has the focus; Enter stores the name and closes.
    await page.keyboard.press('ControlOrMeta+a');
    await page.keyboard.type('Labels');
    await page.keyboard.press('Enter');
    await expect(menu.count()).resolves.toBe(0);
    await page.locator('.db-table-header-button', { hasText: 'Labels' }).waitFor();

    // Type, through the keyboard: the picker opens beside the menu on the current type.
    await page.locator('.db-table-header-button', { hasText: 'Notes' }).click();
    const notes = page.getByRole('dialog', { name: 'Notes property' });
    await notes.locator('.prop-type').focus();
    await page.keyboard.press('Enter');
    const picker = page.getByRole('menu', { name: 'Type' });
    await expect(picker.getByRole('menuitemradio', { name: 'Text' }).evaluate((el) => el === document.activeElement)).resolves.toBe(true);
    await page.keyboard.press('ArrowDown');
    await shoot(page, 'property-menu-type-picker');
    await page.keyboard.press('Enter');
    await expect(picker.count()).resolves.toBe(0);
    await notes.getByLabel('Number format').selectOption('percent');
    await shoot(page, 'property-menu-number');
    await page.keyboard.press('Escape');
    await expect(notes.count()).resolves.toBe(0);
    await expect(columns(page, dbId)).resolves.toEqual(['Labels:multi_select', 'Notes:number', 'Points:number']);
    expect(errors).toEqual([]);
  });

  it('deletes a column and Undo brings it back in its place; Insert left adds one beside it', async () => {
    const { page, errors } = await openApp('?debug');
    const dbId = await openTable(page);
    await page.locator('.db-table-header-button', { hasText: 'Notes' }).click();
    await page.getByRole('button', { name: 'Delete property' }).click();
    await expect(page.getByText('Deleted “Notes”').count()).resolves.toBe(1);
    await expect(columns(page, dbId)).resolves.toEqual(['Tags:multi_select', 'Points:number']);
    await page.getByRole('button', { name: 'Undo' }).click();
    await expect(columns(page, dbId)).resolves.toEqual(['Tags:multi_select', 'Notes:text', 'Points:number']);

    await page.locator('.db-table-header-button', { hasText: 'Points' }).click();
    await page.getByRole('button', { name: 'Insert left' }).click();
    await expect(columns(page, dbId)).resolves.toEqual(['Tags:multi_select', 'Notes:text', 'Text:text', 'Points:number']);
    await page.locator('.db-table-header-button', { hasText: 'Text' }).waitFor();

    // Filter hands over to the view's filter editor with a rule on the column.
    await page.locator('.db-table-header-button', { hasText: 'Notes' }).click();
    await page.getByRole('button', { name: 'Filter', exact: true }).last().click();
    await expect(page.getByRole('dialog', { name: 'Notes property' }).count()).resolves.toBe(0);
    const ruleOn = await page.evaluate((id) => {
      const dbs = (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs;
      const notes = dbs.database(id)!.properties.find((p) => p.name === 'Notes')!.id;
      return dbs.views(id)[0]!.filter?.items.some((rule) => rule.propertyId === notes);
    }, dbId);
    expect(ruleOn).toBe(true);
    await page.getByRole('dialog', { name: 'Filters' }).waitFor({ timeout: 3000 });
    await page.screenshot({ path: 'test-results/property-menu-filter.png' });
    expect(errors).toEqual([]);
  });
});
