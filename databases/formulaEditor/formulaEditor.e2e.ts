import { afterAll, describe, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

interface DebugDbs {
  create(o: object): { id: string; hostPageId: string; views: { id: string }[] };
  addProperty(db: string, o: object): { id: string };
  addRow(id: string, o: object): string;
  database(id: string): { properties: { id: string; formula?: { expression: string } }[] };
}

describe('the formula editor', () => {
  it('edits a formula from its column with live checking and suggestions, and the table shows the result', async () => {
    const { page, errors } = await openApp('?debug');
    await page.waitForFunction(() => typeof (window as unknown as { __app?: unknown }).__app === 'object');
    const made = await page.evaluate(() => {
      const dbs = (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs;
      const db = dbs.create({ parentId: null, inline: false, name: 'Orders', blankRows: 0 });
      const viewId = db.views[0]!.id;
      const price = dbs.addProperty(db.id, { type: 'number', name: 'Price', viewId });
      const qty = dbs.addProperty(db.id, { type: 'number', name: 'Quantity', viewId });
      const total = dbs.addProperty(db.id, { type: 'formula', name: 'Total', viewId, config: { formula: { expression: '' } } });
      dbs.addRow(db.id, { title: 'Apples', values: { [price.id]: 3, [qty.id]: 4 } });
      dbs.addRow(db.id, { title: 'Pears', values: { [price.id]: 5, [qty.id]: 2 } });
      return { id: db.id, hostPageId: db.hostPageId, total: total.id };
    });
    await page.evaluate((id) => (window.location.hash = `#/page/${id}`), made.hostPageId);
    await page.locator('.database-frame').waitFor();

    await page.locator('.db-table-header-button', { hasText: 'Total' }).click();
    await page.locator('.prop-formula').click();
    const dialog = page.getByRole('dialog', { name: 'Edit formula for Total' });
    await dialog.waitFor();
    const field = dialog.getByRole('combobox', { name: 'Formula' });
    await expect(field.evaluate((el) => el === document.activeElement)).resolves.toBe(true);
    const status = dialog.getByRole('status');
    await expect(status.textContent()).resolves.toBe('Type a formula. Use prop("Name") to read a property.');

    await field.pressSequentially('prop("Pr');
    await expect(dialog.getByRole('option').allTextContents()).resolves.toEqual(['▤Price']);
    await field.press('Enter');
    await field.pressSequentially(' * ');
    await expect(status.textContent()).resolves.toBe('Formula ends unexpectedly');
    await field.pressSequentially('prop("Qu');
    await field.press('Tab');
    await expect(field.inputValue()).resolves.toBe('prop("Price") * prop("Quantity")');
    await expect(status.textContent()).resolves.toBe('= 12 for “Apples”');
    // The highlighted copy lies under the field, character for character.
    const boxes = await page.evaluate(() => {
      const a = document.querySelector('.fx-input')!.getBoundingClientRect();
      const b = document.querySelector('.fx-highlight')!.getBoundingClientRect();
      return [a.x, a.y, a.width, a.height, b.x, b.y, b.width, b.height];
    });
    expect(boxes.slice(0, 4)).toEqual(boxes.slice(4));
    await page.screenshot({ path: 'test-results/formula-editor.png' });

    await field.pressSequentially(' + ro');
    await page.evaluate(() => (document.documentElement.dataset.theme = 'dark'));
    await page.screenshot({ path: 'test-results/formula-editor-dark.png' });
    // Escape closes the list alone; a second one would close the dialog.
    await field.press('Escape');
    await expect(dialog.getByRole('option').count()).resolves.toBe(0);
    // Pointer presses inside the dialog leave it open.
    await dialog.locator('.fx-doc').click();
    await expect(dialog.isVisible()).resolves.toBe(true);
    await field.focus();
    await field.press('End');
    await field.press('Backspace');
    await field.press('Backspace');
    await field.press('Backspace');
    await field.press('Backspace');
    await field.press('Backspace');
    await field.press('Control+Enter');
    await expect(dialog.count()).resolves.toBe(0);

    const stored = await page.evaluate(
      ({ id, total }) => (window as unknown as { __app: { dbs: DebugDbs } }).__app.dbs.database(id).properties.find((p) => p.id === total)?.formula?.expression,
      made,
    );
    expect(stored).toBe('prop("Price") * prop("Quantity")');
    await expect(page.locator('.database-frame').getByText('12', { exact: true }).count()).resolves.toBe(1);
    await expect(page.locator('.database-frame').getByText('10', { exact: true }).count()).resolves.toBe(1);
    expect(errors).toEqual([]);
  });
});
