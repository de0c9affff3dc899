import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';
import { newPage, screenshots, slash } from '../../tests/e2e/pageSteps';

afterAll(closeBrowser);

interface DebugDbs {
  create(o: object): { id: string; hostPageId: string; views: { id: string }[]; properties: { id: string }[] };
  deleteProperty(db: string, id: string): void;
  addRow(id: string, o: object): string;
  addProperty(id: string, o: object): { id: string };
  rows(id: string): { id: string }[];
}

/** A full-page database of numbered tasks with points, made through the controller and opened. */
async function openTasks(page: Page, count: number): Promise<{ id: string }> {
  await page.waitForFunction(() => typeof (window as unknown as { __app?: unknown }).__app === 'object');
  const made = await page.evaluate((n) => {
    const dbs = (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs;
    const db = dbs.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
    dbs.deleteProperty(db.id, db.properties[1]!.id);
    const points = dbs.addProperty(db.id, { type: 'number', name: 'Points', viewId: db.views[0]!.id });
    for (let i = 1; i <= n; i++) dbs.addRow(db.id, { title: `Task ${i}`, values: { [points.id]: i * 10 } });
    return { id: db.id, hostPageId: db.hostPageId };
  }, count);
  await page.evaluate((id) => (window.location.hash = `#/page/${id}`), made.hostPageId);
  await page.locator('.db-table-row').first().waitFor();
  return made;
}

const titles = (page: Page, id: string) =>
  page.evaluate((db) => (window as unknown as { __app: { dbs: { rows(id: string): { title: string }[] } } }).__app.dbs.rows(db).map((r) => r.title), id);

const rowCount = (page: Page, id: string) =>
  page.evaluate((db) => (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs.rows(db).length, id);

// The focused cell as "row title / column index".
const focused = (page: Page) =>
  page.evaluate(() => {
    const cell = document.activeElement as HTMLElement;
    const row = cell.closest('[role="row"]');
    return `${row?.querySelector('.db-title-text')?.textContent} / ${cell.getAttribute('aria-colindex')}`;
  });

describe('the table', () => {
  it('loads more rows, moves between cells from the keyboard, clears with Undo and deletes a selection', async () => {
    const { page, errors } = await openApp('?debug');
    const db = await openTasks(page, 120);
    const table = page.locator('.db-table');
    await table.getByRole('button', { name: 'Load more (70 more)' }).waitFor();
    await page.screenshot({ path: 'test-results/db-table-light.png' });

    // One cell in the tab order; arrows, Tab and the editor's Escape keep the focus in the grid.
    await expect(table.locator('[data-cell][tabindex="0"]').count()).resolves.toBe(1);
    await table.locator('[data-cell][tabindex="0"]').focus();
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Tab');
    await expect(focused(page)).resolves.toBe('Task 2 / 2');
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Edit Points' }).waitFor();
    await page.keyboard.press('Escape');
    await expect(page.getByRole('dialog', { name: 'Edit Points' }).count()).resolves.toBe(0);
    await expect(focused(page)).resolves.toBe('Task 2 / 2');

    // Backspace clears, the toast and Mod+Z both offer the value back.
    const points = table.locator('[aria-rowindex="3"] [aria-colindex="2"]');
    await page.keyboard.press('Backspace');
    await expect(points.textContent()).resolves.toBe('');
    await page.locator('.toast', { hasText: 'Points cleared' }).waitFor();
    await page.keyboard.press('Control+z');
    await expect(points.textContent()).resolves.toBe('20');

    // Past the first 50, then far down: the virtual window follows the focus.
    await table.getByRole('button', { name: 'Load more (70 more)' }).click();
    await expect(table.getByRole('grid').getAttribute('aria-rowcount')).resolves.toBe('122');
    await table.locator('[data-cell][tabindex="0"]').focus();
    await page.keyboard.press('Control+Home');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowRight');
    await expect(focused(page)).resolves.toBe('Task 2 / 2');
    for (let i = 0; i < 60; i++) await page.keyboard.press('ArrowDown');
    await expect(focused(page)).resolves.toBe('Task 62 / 2');
    await expect(table.locator('.db-table-row').count()).resolves.toBeLessThan(120);

    // Two ticked rows go to Trash together and come back with Undo.
    await table.getByLabel('Select Task 62').check();
    await table.getByLabel('Select Task 63').check();
    await expect(table.locator('.db-selection-count').textContent()).resolves.toBe('2 selected');
    await page.screenshot({ path: 'test-results/db-table-selection.png' });
    await table.getByRole('toolbar').getByRole('button', { name: 'Delete' }).click();
    await expect(rowCount(page, db.id)).resolves.toBe(118);
    await page.locator('.toast', { hasText: '2 pages deleted' }).getByRole('button', { name: 'Undo' }).click();
    await expect.poll(() => rowCount(page, db.id)).toBe(120);

    await page.emulateMedia({ colorScheme: 'dark' });
    await table.locator('[data-cell][tabindex="0"]').focus();
    await page.keyboard.press('Control+Home');
    await table.locator('[aria-rowindex="3"]').hover();
    await page.screenshot({ path: 'test-results/db-table-dark.png' });
    expect(errors).toEqual([]);
  });

  it('adds and names a column, resizes it, drags a row, edits a new row\'s title, runs the row actions, groups and sums', async () => {
    const { page, errors } = await openApp('?debug');
    const db = await openTasks(page, 6);
    const table = page.locator('.db-table');
    await table.getByRole('button', { name: 'Add a property' }).click();
    await page.getByRole('menu', { name: 'Type' }).getByRole('menuitemradio', { name: 'Text' }).click();
    const name = page.getByLabel('Property name');
    await expect(name.inputValue()).resolves.toBe('Text');
    await name.fill('Notes');
    await name.press('Enter');
    await page.keyboard.press('Escape');
    await expect(table.getByRole('columnheader').allTextContents()).resolves.toEqual(['Name', 'Points', 'Notes']);

    // A header's right edge resizes it: the rounded width is kept.
    const header = table.getByRole('columnheader', { name: 'Points' });
    const edge = (await table.getByRole('separator', { name: 'Resize Points' }).boundingBox())!;
    await page.mouse.move(edge.x + 3, edge.y + 10);
    await page.mouse.down();
    await page.mouse.move(edge.x + 60.4, edge.y + 10, { steps: 4 });
    await page.mouse.up();
    await expect.poll(async () => Math.round((await header.boundingBox())!.width)).toBe(237);

    // A row dragged by its handle onto the upper half of another goes before it.
    const handle = table.getByRole('button', { name: 'Actions for Task 6' });
    await handle.dragTo(table.locator('.db-table-row').first(), { targetPosition: { x: 200, y: 5 } });
    await expect.poll(() => titles(page, db.id)).toEqual(['Task 6', 'Task 1', 'Task 2', 'Task 3', 'Task 4', 'Task 5']);

    // "New page" adds a row and starts editing its title at once.
    await table.getByRole('button', { name: 'New page' }).click();
    await page.getByRole('dialog', { name: 'Edit Name' }).waitFor();
    await page.keyboard.type('Fresh');
    await page.keyboard.press('Enter');
    await expect.poll(() => titles(page, db.id)).toContain('Fresh');
    await expect(focused(page)).resolves.toBe('Fresh / 1');

    await table.getByRole('button', { name: 'Actions for Task 2' }).click();
    await page.getByRole('menu', { name: 'Page actions' }).getByRole('menuitem', { name: 'Duplicate' }).click();
    await expect.poll(() => rowCount(page, db.id)).toBe(8);

    await table.locator('.db-table-calc').nth(1).hover();
    await table.locator('.db-table-calc').nth(1).getByRole('button', { name: 'Calculate' }).click();
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.screenshot({ path: 'test-results/db-table-calculate-dark.png' });
    await page.getByRole('menu', { name: 'Calculate Points' }).getByRole('menuitem', { name: 'Sum' }).click();
    await page.emulateMedia({ colorScheme: 'light' });
    await expect(table.locator('.db-table-calc').nth(1).textContent()).resolves.toBe('Sum 230');

    // Grouped by a checkbox: a heading per group with its count, and every row under one.
    await page.evaluate((id) => {
      const dbs = (window as unknown as { __app: { dbs: DebugDbs & { updateView(d: string, v: string, p: object): void; database(d: string): { views: { id: string }[] } } } }).__app.dbs;
      const done = dbs.addProperty(id, { type: 'checkbox', name: 'Done' });
      const rows = dbs.rows(id);
      for (const row of rows.slice(0, 2)) (dbs as unknown as { setValue(r: string, p: string, v: unknown): void }).setValue(row.id, done.id, true);
      dbs.updateView(id, dbs.database(id).views[0]!.id, { groupBy: { propertyId: done.id, hidden: [], order: [] }, freezeFirst: true });
    }, db.id);
    await expect(table.locator('.db-table-group').count()).resolves.toBe(2);
    await expect(table.locator('.db-group-count').allTextContents()).resolves.toEqual(['6', '2']);
    await expect(table.locator('.db-table-calc').nth(1).textContent()).resolves.toBe('Sum 230');
    await page.screenshot({ path: 'test-results/db-table-grouped.png' });
    await table.locator('.db-table-group', { hasText: 'Checked' }).last().hover();
    await table.getByRole('button', { name: 'New page in Checked', exact: true }).click();
    await page.getByRole('dialog', { name: 'Edit Name' }).waitFor();
    await page.keyboard.press('Escape');
    await expect(table.locator('.db-group-count').allTextContents()).resolves.toEqual(['6', '3']);
    // Wrapped text makes its line taller; the lines below move down with it.
    await page.evaluate((id) => {
      const dbs = (window as unknown as { __app: { dbs: DebugDbs & { updateView(d: string, v: string, p: object): void; database(d: string): { views: { id: string }[]; properties: { id: string; name: string }[] } } } }).__app.dbs;
      const notes = dbs.database(id).properties.find((p) => p.name === 'Notes')!;
      const first = dbs.rows(id)[0]!;
      (dbs as unknown as { setValue(r: string, p: string, v: unknown): void }).setValue(first.id, notes.id, 'A note long enough to need three or four lines once the table wraps its text');
      dbs.updateView(id, dbs.database(id).views[0]!.id, { wrap: true });
    }, db.id);
    await expect.poll(async () => (await table.locator('.db-table-row', { hasText: 'A note long' }).boundingBox())!.height).toBeGreaterThan(60);
    await page.screenshot({ path: 'test-results/db-table-wrapped.png' });
    await table.getByRole('button', { name: /^Collapse / }).first().click();
    await expect(table.locator('.db-table-row').count()).resolves.toBe(3);
    expect(errors).toEqual([]);
  });

  it('keeps its keys to itself inside a page: an inline table takes typing, Backspace and arrows without touching the page', async () => {
    const { page, errors } = await openApp();
    await newPage(page, 'Planning');
    await slash(page, 'spreadsheet');
    const table = page.locator('.db-table');
    await table.locator('.db-table-row').first().waitFor();
    await table.locator('[data-cell][tabindex="0"]').focus();
    await page.keyboard.press('Enter');
    await page.keyboard.type('Buy milk');
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('ArrowUp');
    await expect(table.locator('.db-table-row').count()).resolves.toBe(3);
    await expect(table.locator('.db-title-text').first().textContent()).resolves.toBe('Buy milk');
    await expect(page.locator('.block-editor .database-block, .block-editor [data-type="database"]').count()).resolves.toBeGreaterThan(0);
    await screenshots(page, 'db-table-inline');
    expect(errors).toEqual([]);
  });
});
