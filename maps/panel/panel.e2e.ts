import { afterAll, describe, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';
import { newPage } from '../../tests/e2e/pageSteps';

afterAll(closeBrowser);

describe('the map side panel', () => {
  it('edits the selected idea’s title and tags, shown on the canvas, and closes for every map', async () => {
    const { page, errors } = await openApp('#/maps');
    await page.getByRole('button', { name: 'New map' }).click();
    await page.waitForSelector('.nm-canvas');
    await page.locator('.nm-card').first().click();
    const panel = page.getByRole('complementary', { name: 'Properties' });
    await expect.poll(() => panel.getByRole('heading', { name: 'Idea' }).count()).toBe(1);

    await panel.getByRole('textbox', { name: 'Title' }).fill('Orchard');
    await panel.getByRole('textbox', { name: 'Add a tag' }).fill('#fruit');
    await page.keyboard.press('Enter');
    await panel.getByRole('textbox', { name: 'Add a tag' }).fill('fruit,trees');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.nm-card .nm-title').allTextContents()).toEqual(['Orchard']);
    await expect.poll(() => panel.locator('.nm-chip').allTextContents()).toEqual(['#fruit×', '#trees×']);
    await expect.poll(() => page.locator('.nm-card').first().textContent()).toContain('fruit');

    // "New group…" asks for a name and puts the idea into the new group.
    await panel.getByRole('combobox', { name: 'Group' }).selectOption({ label: 'New group…' });
    const dialog = page.getByRole('dialog', { name: 'Group this idea' });
    await dialog.getByRole('textbox', { name: 'Group name' }).fill('  Trees ');
    await dialog.getByRole('button', { name: 'Create group' }).click();
    await expect.poll(() => panel.getByRole('combobox', { name: 'Group' }).evaluate((el) => (el as HTMLSelectElement).selectedOptions[0]?.textContent)).toBe('Trees');

    // One idea's child from the panel, then both selected: the several-ideas variant.
    await panel.getByRole('button', { name: 'Child' }).click();
    await page.keyboard.type('Apples');
    await page.keyboard.press('Enter');
    await expect.poll(() => panel.getByRole('textbox', { name: 'Title' }).inputValue()).toBe('Apples');
    await expect.poll(() => panel.locator('.nm-panel-path').textContent()).toBe('Orchard → Apples');
    await page.locator('.nm-card', { hasText: 'Orchard' }).click({ modifiers: ['Shift'] });
    await expect.poll(() => panel.getByRole('heading').textContent()).toBe('2 ideas selected');
    await page.screenshot({ path: 'test-results/map-panel-dark.png' });

    await page.getByRole('button', { name: 'Close panel' }).click();
    await expect.poll(() => panel.count()).toBe(0);
    await expect.poll(() => page.evaluate(() => JSON.parse(localStorage.getItem('kelp.neuralMaps.prefs') ?? '{}').panel)).toBe(false);

    // With nothing selected the panel button opens the map settings.
    await page.locator('.nm-canvas').click({ position: { x: 60, y: 160 } });
    await page.getByRole('button', { name: 'Show map settings' }).click();
    await expect.poll(() => panel.getByRole('heading').textContent()).toBe('Map');
    await panel.getByRole('radio', { name: 'Light' }).click();
    await page.screenshot({ path: 'test-results/map-panel-light.png' });
    expect(errors).toEqual([]);
  });
});

describe('an idea’s linked pages and attachments', () => {
  it('links a workspace page that then lists the map, attaches a file and opens it', async () => {
    const { page, context, errors } = await openApp('#/home');
    const tidesRoute = await newPage(page, 'Tide pools');
    await page.goto(page.url().replace(/#.*$/, '#/maps'));
    await page.getByRole('button', { name: 'New map' }).click();
    await page.waitForSelector('.nm-canvas');
    await page.getByRole('textbox', { name: 'Map title' }).fill('Shore');
    await page.locator('.nm-card').first().click();
    const panel = page.getByRole('complementary', { name: 'Properties' });

    await panel.getByRole('button', { name: 'Link a workspace page' }).click();
    await panel.getByRole('searchbox', { name: 'Search pages' }).fill('tide');
    await panel.getByRole('list', { name: 'Matching pages' }).getByRole('button', { name: /Tide pools/ }).click();
    await expect.poll(() => page.getByText('Linked “Tide pools” — it now shows this map in its backlinks').count()).toBe(1);
    const linked = panel.getByRole('list', { name: 'Linked pages' });
    await expect.poll(() => linked.getByRole('button').allTextContents()).toEqual(['📄 Tide pools', '×']);
    // The search now leaves out what is linked.
    await panel.getByRole('button', { name: 'Link a workspace page' }).click();
    await panel.getByRole('searchbox', { name: 'Search pages' }).fill('tide');
    await expect.poll(() => panel.getByText('No matching pages').count()).toBe(1);
    await page.keyboard.press('Escape');

    await panel.locator('input[type=file]').setInputFiles([
      { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('low tide at six') },
      { name: 'map.csv', mimeType: 'text/csv', buffer: Buffer.from('a,b') },
    ]);
    const files = panel.getByRole('list', { name: 'Attachments' });
    await expect.poll(() => files.locator('.nm-resource').allTextContents()).toEqual(['📎 notes.txt', '📎 map.csv']);
    await expect.poll(() => page.locator('.nm-card .nm-flag[title="2 attachment(s)"]').count()).toBe(1);
    const opened = context.waitForEvent('page');
    await files.getByRole('button', { name: 'notes.txt', exact: true }).click();
    const tab = await opened;
    await tab.waitForLoadState();
    expect(await tab.evaluate(() => document.body.textContent)).toBe('low tide at six');
    await tab.close();
    await files.getByRole('button', { name: 'Remove map.csv' }).click();
    await expect.poll(() => files.locator('.nm-resource').allTextContents()).toEqual(['📎 notes.txt']);
    await page.screenshot({ path: 'test-results/map-panel-links-dark.png' });
    await page.evaluate(() => localStorage.setItem('kelp.neuralMaps.prefs', JSON.stringify({ canvas: 'light' })));
    await page.reload();
    await page.locator('.nm-card').first().click();
    await expect.poll(() => linked.count()).toBe(1);
    await page.screenshot({ path: 'test-results/map-panel-links-light.png' });

    // The linked page shows the map among its backlinks.
    await linked.getByRole('button', { name: 'Tide pools', exact: true }).click();
    await expect.poll(() => new URL(page.url()).hash).toBe(tidesRoute);
    const backlinks = page.getByRole('region', { name: 'Backlinks' });
    await backlinks.getByRole('button', { name: '1 backlink' }).click();
    await expect.poll(() => backlinks.getByRole('link').allTextContents()).toEqual(['📄Shore']);
    expect(errors).toEqual([]);
  });
});

describe('the map outline', () => {
  it('grows and indents ideas from the keyboard and shows them on the canvas', async () => {
    const { page, errors } = await openApp('#/maps');
    await page.getByRole('button', { name: 'New map' }).click();
    await page.waitForSelector('.nm-canvas');
    await page.getByRole('radio', { name: 'Outline' }).click();
    const titles = page.locator('.nm-outline').getByRole('textbox', { name: 'Idea title' });
    await titles.first().focus();
    await page.keyboard.press('Enter');
    await page.keyboard.type('Soil');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Water');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Rain');
    await expect.poll(async () => (await titles.evaluateAll((els) => els.map((el) => (el as HTMLInputElement).value)))).toEqual([
      'Central idea',
      'Soil',
      'Water',
      'Rain',
    ]);
    const indents = await page.locator('.nm-outline-row').evaluateAll((rows) => rows.map((row) => (row as HTMLElement).style.paddingLeft));
    expect(indents).toEqual(['0px', '22px', '44px', '44px']);
    // Alt+Up puts Rain before Water.
    await page.keyboard.press('Alt+ArrowUp');
    await expect.poll(() => titles.evaluateAll((els) => els.map((el) => (el as HTMLInputElement).value))).toEqual(['Central idea', 'Soil', 'Rain', 'Water']);
    await page.screenshot({ path: 'test-results/map-outline-dark.png' });
    await page.getByRole('radio', { name: 'Canvas' }).click();
    await expect.poll(async () => (await page.locator('.nm-card .nm-title').allTextContents()).sort()).toEqual(['Central idea', 'Rain', 'Soil', 'Water']);
    await page.getByRole('radio', { name: 'Outline' }).click();
    await page.evaluate(() => localStorage.setItem('kelp.neuralMaps.prefs', JSON.stringify({ canvas: 'light' })));
    await page.reload();
    await page.waitForSelector('.nm-outline');
    await page.screenshot({ path: 'test-results/map-outline-light.png' });
    expect(errors).toEqual([]);
  });
});
