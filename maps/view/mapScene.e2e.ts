import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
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
async function seededMap(ideas: { title: string; category?: string; tags?: string[] }[]): Promise<{ page: Page; errors: string[]; close: () => Promise<void> }> {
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
  return { page, errors, close: () => context.close() };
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
