import { afterAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

interface DebugMap {
  store: {
    init(): string;
    addChild(id: string, fields: Record<string, unknown>): string;
    addEdge(a: string, b: string): string | null;
    addGroup(label: string, ids: string[]): string;
    setLayout(name: string): void;
  };
  scene: { viewport: { x: number; y: number; zoom: number }; worldAt(p: { x: number; y: number }): { x: number; y: number } };
}

/** A new map, opened with the debug handle, grown from the given ideas under the central one. */
async function seededMap(ideas: { title: string; category?: string; tags?: string[] }[]): Promise<{ page: Page; errors: string[]; context: BrowserContext; close: () => Promise<void> }> {
  const { page, context, errors } = await openApp('?debug#/maps');
  await page.getByRole('button', { name: 'New map' }).click();
  await page.waitForSelector('.nm-card');
  await page.evaluate((list) => {
    const { store } = (window as unknown as { __map: DebugMap }).__map;
    const root = store.init();
    const ids = list.map((idea) => store.addChild(root, idea));
    store.addEdge(ids[0]!, ids[1]!);
    store.setLayout('radial');
  }, ideas);
  await expect.poll(() => page.locator('.nm-card').count()).toBe(ideas.length + 1);
  await page.waitForTimeout(700);
  return { page, errors, context, close: () => context.close() };
}

const dimmedTitles = (page: Page) => page.locator('.nm-card.dim .nm-title').allTextContents();

describe('the map filter', () => {
  it('dims ideas outside the chosen categories and tags, and their links, until cleared', async () => {
    const { page, errors, close } = await seededMap([
      { title: 'Kelp', category: 'Plants', tags: ['canopy'] },
      { title: 'Urchin', category: 'Grazers', tags: ['food'] },
      { title: 'Otter', tags: ['predator', 'food'] },
    ]);
    const button = page.getByRole('button', { name: /^Filter/ });
    await button.click();
    const menu = page.getByRole('menu');
    expect(await menu.getByRole('checkbox').evaluateAll((boxes) => boxes.map((box) => box.parentElement!.textContent))).toEqual([
      'Grazers',
      'Plants',
      '#canopy',
      '#food',
      '#predator',
    ]);
    await menu.getByRole('checkbox', { name: 'Plants' }).check();
    await expect.poll(() => dimmedTitles(page)).toEqual(['Central idea', 'Urchin', 'Otter']);
    await menu.getByRole('checkbox', { name: '#predator' }).check();
    await expect.poll(() => dimmedTitles(page)).toEqual(['Central idea', 'Urchin']);
    // Every link has an end outside the filter: the tree links and the Kelp–Urchin link.
    await expect.poll(() => page.locator('.nm-link:not(.dim)').count()).toBe(0);
    expect(await button.textContent()).toBe('Filter2');
    await page.screenshot({ path: 'test-results/map-filter-dark.png' });

    // Search and filter together: only what both keep stays bright.
    await page.keyboard.press('Escape');
    await page.locator('.nm-canvas').focus();
    await page.keyboard.press('Control+f');
    await page.getByRole('textbox', { name: /Search ideas/ }).fill('otter');
    await expect.poll(() => dimmedTitles(page)).toEqual(['Central idea', 'Kelp', 'Urchin']);
    await page.getByRole('button', { name: 'Close search' }).click();

    await button.click();
    await page.getByRole('menuitem', { name: 'Clear filters' }).click();
    await expect.poll(() => page.locator('.nm-card.dim, .nm-link.dim').count()).toBe(0);
    expect(await button.textContent()).toBe('Filter');
    await page.evaluate(() => document.querySelector('.nm-screen')!.classList.replace('nm-theme-dark', 'nm-theme-light'));
    await button.click();
    await page.getByRole('menu').getByRole('checkbox', { name: '#food' }).check();
    await page.screenshot({ path: 'test-results/map-filter-light.png' });
    expect(errors).toEqual([]);
    await close();
  });
});

/** The viewport, and the world point under a screen point of the page. */
async function viewAt(page: Page, x: number, y: number): Promise<{ zoom: number; world: { x: number; y: number } }> {
  return page.evaluate(
    ([px, py]) => {
      const { scene } = (window as unknown as { __map: DebugMap }).__map;
      const rect = document.querySelector('.nm-canvas')!.getBoundingClientRect();
      return { zoom: scene.viewport.zoom, world: scene.worldAt({ x: px! - rect.left, y: py! - rect.top }) };
    },
    [x, y],
  );
}

describe('pinch zoom', () => {
  it('zooms about the pointer with a trackpad pinch (Ctrl+wheel) and about the fingers’ midpoint with two fingers', async () => {
    const { page, context, errors, close } = await seededMap([{ title: 'Kelp' }, { title: 'Urchin' }]);
    await page.waitForTimeout(500);
    const before = await viewAt(page, 500, 300);
    await page.mouse.move(500, 300);
    await page.keyboard.down('Control');
    await page.mouse.wheel(0, -100);
    await page.keyboard.up('Control');
    await expect.poll(async () => (await viewAt(page, 500, 300)).zoom).toBeCloseTo(before.zoom * Math.exp(0.24), 3);
    const wheeled = await viewAt(page, 500, 300);
    expect(wheeled.world.x).toBeCloseTo(before.world.x, 1);
    expect(wheeled.world.y).toBeCloseTo(before.world.y, 1);

    // Two fingers 200 pixels apart, drawn together to 100 while their midpoint moves 40 pixels right.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 });
    const touch = (type: 'touchStart' | 'touchMove' | 'touchEnd', points: [number, number][]) =>
      cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    const start = await viewAt(page, 600, 400);
    await touch('touchStart', [
      [500, 400],
      [700, 400],
    ]);
    for (let step = 1; step <= 4; step++) {
      await touch('touchMove', [
        [500 + step * 10 + step * 12.5, 400],
        [700 + step * 10 - step * 12.5, 400],
      ]);
    }
    await touch('touchEnd', []);
    const pinched = await viewAt(page, 640, 400);
    expect(pinched.zoom).toBeCloseTo(start.zoom / 2, 2);
    // The world point that was under the fingers' midpoint is under their new midpoint.
    expect(pinched.world.x).toBeCloseTo(start.world.x, 0);
    expect(pinched.world.y).toBeCloseTo(start.world.y, 0);
    await page.screenshot({ path: 'test-results/map-pinched.png' });
    expect(errors).toEqual([]);
    await close();
  });
});
