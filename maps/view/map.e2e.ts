import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';
import { mapSettled } from '../../tests/e2e/mapSteps';

afterAll(closeBrowser);

const canvas = (page: Page) => page.locator('.nm-canvas');
const card = (page: Page, name: string) => page.locator('.nm-card', { has: page.locator('.nm-title', { hasText: new RegExp(`^${name}$`) }) });

async function reload(page: Page): Promise<void> {
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
}

async function titles(page: Page): Promise<string[]> {
  return (await page.locator('.nm-card .nm-title').allTextContents()).sort();
}

async function centres(page: Page): Promise<Record<string, [number, number]>> {
  return page.evaluate(() => {
    const out: Record<string, [number, number]> = {};
    for (const el of document.querySelectorAll<HTMLElement>('.nm-card')) {
      const r = el.getBoundingClientRect();
      out[el.querySelector('.nm-title')?.textContent ?? ''] = [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)];
    }
    return out;
  });
}

/** The stored viewport and the one on screen, through the debug handle. */
async function viewports(page: Page): Promise<{ stored: { zoom: number } | null; shown: { zoom: number } }> {
  return page.evaluate(() => {
    const { store, scene } = (window as unknown as { __map: { store: { getViewport(): { zoom: number } | null }; scene: { viewport: { zoom: number } } } }).__map;
    return { stored: store.getViewport(), shown: scene.viewport };
  });
}

/** Picks a layout from the layout menu; resolves once the ideas have glided to their new places. */
async function chooseLayout(page: Page, current: RegExp, name: string): Promise<void> {
  await page.getByRole('button', { name: current }).click();
  await page.getByRole('menuitemradio', { name: new RegExp(`^${name}`) }).click();
  await mapSettled(page);
}

describe('a neural map', () => {
  it('grows by keyboard, links two ideas, changes layout, survives a reload and opens an idea’s notes page', async () => {
    const { page, context, errors } = await openApp('?debug#/maps');
    await page.getByRole('button', { name: 'New map' }).click();
    await page.waitForSelector('.nm-canvas');
    await page.getByRole('textbox', { name: 'Map title' }).fill('Garden');
    await page.keyboard.press('Enter');
    await expect.poll(() => titles(page)).toEqual(['Central idea']);

    // Enter selects the central idea, Tab adds children, Enter on a child adds its sibling.
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    await page.keyboard.type('Soil');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Water');
    await page.keyboard.press('Tab');
    await page.keyboard.type('Rain');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.type('Wells');
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    await page.keyboard.type('Light');
    await page.keyboard.press('Enter');
    await expect.poll(() => titles(page)).toEqual(['Central idea', 'Light', 'Rain', 'Soil', 'Water', 'Wells']);

    // Linking from the toolbar: select Soil, Link, click Rain.
    await page.getByRole('button', { name: 'Fit the whole map' }).click();
    await mapSettled(page);
    await card(page, 'Soil').click();
    await page.getByRole('button', { name: 'Link', exact: true }).click();
    await card(page, 'Rain').click();
    await expect.poll(() => page.locator('.nm-link-link').count()).toBe(1);
    await expect.poll(() => page.locator('.nm-status').textContent()).toBe('Saved');

    await chooseLayout(page, /^Free-form$/, 'Radial');
    const radial = await centres(page);
    await chooseLayout(page, /^Radial$/, 'Hierarchy · top-down');
    const tree = await centres(page);
    // Top-down: children stand below the central idea, in one row.
    expect(tree.Soil![1]).toBeGreaterThan(tree['Central idea']![1]);
    expect(tree.Soil![1]).toBe(tree.Water![1]);
    expect(radial).not.toEqual(tree);
    // Both canvas themes at three zoom levels, for looking at.
    for (const theme of ['dark', 'light'] as const) {
      await page.evaluate((canvasTheme) => localStorage.setItem('kelp.neuralMaps.prefs', JSON.stringify({ canvas: canvasTheme })), theme);
      await page.evaluate((canvasTheme) => document.querySelector('.nm-screen')!.className = `nm-screen nm-theme-${canvasTheme}`, theme);
      for (const [presses, label] of [[['0', '+', '+'], 'near'], [['0', '-', '-'], 'mid'], [['0', ...'--------'], 'far']] as const) {
        await canvas(page).focus();
        for (const key of presses) await page.keyboard.press(key);
        await mapSettled(page);
        await page.screenshot({ path: `test-results/map-${theme}-${label}.png` });
      }
      await page.keyboard.press('Shift+Digit1');
    }
    // The fitted view is stored half a second after it settles, then saved; reloading sooner would
    // bring back the far-out view, where small cards give way to shapes.
    await mapSettled(page);
    const fitted = (await viewports(page)).shown.zoom;
    await expect.poll(async () => (await viewports(page)).stored?.zoom).toBeCloseTo(fitted, 2);
    await expect.poll(() => page.locator('.nm-status').textContent()).toBe('Saved');
    await page.evaluate(() => localStorage.removeItem('kelp.neuralMaps.prefs'));

    await reload(page);
    await page.waitForSelector('.nm-card');
    await expect.poll(() => titles(page)).toEqual(['Central idea', 'Light', 'Rain', 'Soil', 'Water', 'Wells']);
    await expect.poll(() => page.locator('.nm-link-link').count()).toBe(1);
    await expect.poll(async () => (await viewports(page)).shown.zoom).toBeCloseTo(fitted, 2);
    await expect.poll(() => page.getByRole('button', { name: /^Hierarchy$/ }).count()).toBe(1);

    // An idea's notes page is made on first open, and the way back shows the map again.
    await card(page, 'Water').dblclick();
    await expect.poll(() => page.getByRole('textbox', { name: 'Page title' }).inputValue()).toBe('Water');
    await page.goBack();
    await page.waitForSelector('.nm-card');
    await expect.poll(() => card(page, 'Water').locator('[title="Has a notes page"]').count()).toBe(1);
    expect(errors).toEqual([]);
    await context.close();
  }, 150_000);

  it('exports the whole map as an SVG that opens as an image and a PNG of twice its size', async () => {
    const { page, context, errors } = await openApp('?debug#/maps');
    await page.getByRole('button', { name: 'New map' }).click();
    await page.waitForSelector('.nm-card');
    await canvas(page).focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    await page.keyboard.type('Fish & <chips>');
    await page.keyboard.press('Enter');
    await mapSettled(page);
    const exported = async (label: string) => {
      await page.getByRole('button', { name: 'Export', exact: true }).click();
      const waiting = page.waitForEvent('download');
      await page.getByRole('menuitem', { name: label }).click();
      const download = await waiting;
      const path = await download.path();
      return { name: download.suggestedFilename(), bytes: (await import('node:fs')).readFileSync(path) };
    };
    const svg = await exported('SVG image — whole map');
    expect(svg.name).toBe('Neural map.svg');
    const text = svg.bytes.toString('utf8');
    const [, width, height] = /width="(\d+)" height="(\d+)"/.exec(text)!;
    const shown = await page.evaluate(async (source) => {
      const image = new Image();
      image.src = `data:image/svg+xml;base64,${btoa(unescape(encodeURIComponent(source)))}`;
      await image.decode();
      return [image.naturalWidth, image.naturalHeight];
    }, text);
    expect(shown).toEqual([Number(width), Number(height)]);
    const png = await exported('PNG image — whole map');
    expect(png.name).toBe('Neural map.png');
    (await import('node:fs')).writeFileSync('test-results/map-export.png', png.bytes);
    expect([...png.bytes.subarray(0, 8)]).toEqual([137, 80, 78, 71, 13, 10, 26, 10]);
    expect([png.bytes.readUInt32BE(16), png.bytes.readUInt32BE(20)]).toEqual([Number(width) * 2, Number(height) * 2]);
    expect(errors).toEqual([]);
    await context.close();
  }, 90_000);
});
