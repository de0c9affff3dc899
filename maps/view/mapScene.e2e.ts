import { readFileSync } from 'node:fs';
import { afterAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';
import { mapSettled } from '../../tests/e2e/mapSteps';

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
async function seededMap(
  ideas: { title: string; category?: string; tags?: string[] }[],
  initScript?: string,
): Promise<{ page: Page; errors: string[]; context: BrowserContext; close: () => Promise<void> }> {
  const { page, context, errors } = await openApp('?debug#/maps', initScript ? { initScript } : {});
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
  await mapSettled(page);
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

/**
 * The desktop window's injected script, over a message handler that accepts everything. Chromium runs
 * init scripts before the document has its root element, so it waits for parsing to end, which is still
 * before the app's module runs.
 */
const desktopScript = `window.webkit = { messageHandlers: { kelpmill: { postMessage: () => Promise.resolve(true) } } };
document.addEventListener('readystatechange', () => {
${readFileSync(new URL('../../shell/src/link_opener.js', import.meta.url), 'utf8')}
}, { once: true });`;

describe('a touchpad pinch in the desktop window', () => {
  it('zooms the map about the fingers from the shell’s pinch events, and does nothing elsewhere', async () => {
    const { page, errors, close } = await seededMap([{ title: 'Kelp' }, { title: 'Urchin' }], desktopScript);
    // What the shell tells the page for each step of the pinch, as its bridge sends it.
    const pinch = (steps: [string, number, number, number][]) =>
      page.evaluate((list) => {
        const shell = (window as unknown as { __KELPMILL_SHELL__: { receive(event: Record<string, string>): void } }).__KELPMILL_SHELL__;
        for (const [type, scale, x, y] of list) shell.receive({ kind: 'pinch', type, scale: String(scale), x: String(x), y: String(y) });
      }, steps);
    const start = await viewAt(page, 600, 400);
    await pinch([
      ['gesturestart', 1, 600, 400],
      ['gesturechange', 1.5, 600, 400],
      ['gesturechange', 2, 600, 400],
      ['gestureend', 2, 600, 400],
    ]);
    const pinched = await viewAt(page, 600, 400);
    expect(pinched.zoom).toBeCloseTo(start.zoom * 2, 3);
    expect(pinched.world.x).toBeCloseTo(start.world.x, 1);
    expect(pinched.world.y).toBeCloseTo(start.world.y, 1);

    // Over the sidebar nothing zooms, and the pinch never reaches the page's listeners for
    // what the shell tells it (which would show a toast).
    const sidebar = await page.locator('.sidebar').boundingBox();
    const [x, y] = [sidebar!.x + sidebar!.width / 2, sidebar!.y + sidebar!.height / 2];
    await pinch([
      ['gesturestart', 1, x, y],
      ['gesturechange', 0.5, x, y],
      ['gestureend', 0.5, x, y],
    ]);
    expect((await viewAt(page, 600, 400)).zoom).toBe(pinched.zoom);
    expect(await page.locator('.toast').count()).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });
});

describe('the far level of detail and group outlines', () => {
  it('draws small ideas as shapes that still take clicks, and outlines a group around its members, also back from the outline view', async () => {
    const { page, context, errors } = await openApp('?debug#/maps');
    await page.getByRole('button', { name: 'New map' }).click();
    await page.waitForSelector('.nm-card');
    await page.evaluate(() => {
      const { store } = (window as unknown as { __map: DebugMap }).__map;
      const root = store.init();
      const colours = ['teal', 'rose', null, 'sage'];
      const branches = Array.from({ length: 6 }, (_, i) => store.addChild(root, { title: `Branch ${i}`, size: 3 }));
      const leaves = branches.flatMap((branch, i) => Array.from({ length: 22 }, (_, j) => store.addChild(branch, { title: `Leaf ${i}.${j}`, size: 1 + (j % 2), colour: colours[j % 4] })));
      store.addGroup('Shallows', [branches[0]!, ...leaves.slice(0, 3)]);
      store.setLayout('radial');
    });
    await expect.poll(() => page.locator('.nm-card').count()).toBe(139);
    await mapSettled(page);
    await expect.poll(() => page.locator('.nm-group-label').textContent()).toBe('Shallows');
    // Back from the outline view, the new canvas has its outline again.
    await page.getByRole('radio', { name: 'Outline' }).click();
    await page.getByRole('radio', { name: 'Canvas' }).click();
    await expect.poll(() => page.locator('.nm-group-label').count()).toBe(1);
    await expect.poll(() => page.locator('.nm-link').count()).toBe(138);
    // Close up, the outline surrounds the grouped branch and its first leaves.
    await page.locator('.nm-card', { hasText: /^Branch 0$/ }).click();
    await page.keyboard.press('Shift+Digit2');
    await mapSettled(page);
    const outline = (await page.locator('.nm-group').boundingBox())!;
    for (const title of ['Branch 0', 'Leaf 0.0', 'Leaf 0.2']) {
      const member = (await page.locator('.nm-card', { hasText: new RegExp(`^${title.replace('.', '\\.')}$`) }).boundingBox())!;
      expect(member.x).toBeGreaterThan(outline.x);
      expect(member.x + member.width).toBeLessThan(outline.x + outline.width);
      expect(member.y).toBeGreaterThan(outline.y);
    }
    await page.screenshot({ path: 'test-results/map-groups-dark.png' });
    await page.keyboard.press('Escape');

    // Zoomed out to the far level, leaves are shapes on the activity layer and branches stay cards.
    await page.locator('.nm-canvas').focus();
    await page.keyboard.press('0');
    for (let i = 0; i < 6; i++) await page.keyboard.press('-');
    await expect.poll(() => page.locator('.nm-canvas').getAttribute('data-detail')).toBe('far');
    await mapSettled(page);
    const branch = page.locator('.nm-card', { hasText: /^Branch 2$/ });
    expect(await branch.evaluate((el) => getComputedStyle(el).visibility)).toBe('visible');
    // A hidden leaf well inside the canvas, its shape painted on the activity layer.
    const found = await page.evaluate(() => {
      const canvas = document.querySelector<HTMLCanvasElement>('.nm-activity')!;
      const area = canvas.getBoundingClientRect();
      const ratio = canvas.width / area.width;
      for (const el of document.querySelectorAll<HTMLElement>('.nm-card')) {
        const r = el.getBoundingClientRect();
        const x = r.x + r.width / 2;
        const y = r.y + r.height / 2;
        if (x < area.left + 100 || x > area.right - 100 || y < area.top + 120 || y > area.bottom - 100) continue;
        if (getComputedStyle(el).visibility !== 'hidden') continue;
        const alpha = canvas.getContext('2d')!.getImageData(Math.round((x - area.left) * ratio), Math.round((y - area.top) * ratio), 1, 1).data[3]!;
        return { title: el.textContent!, x, y, alpha };
      }
      return null;
    });
    expect(found).not.toBeNull();
    expect(found!.alpha).toBeGreaterThan(0);
    const leaf = page.locator('.nm-card', { hasText: new RegExp(`^${found!.title.replace('.', '\\.')}$`) });
    const centre = { x: found!.x, y: found!.y };
    await page.screenshot({ path: 'test-results/map-far-dark.png' });
    // A click on the shape selects its idea, whose card then shows again.
    await page.mouse.click(centre.x, centre.y);
    await expect.poll(() => leaf.evaluate((el) => el.classList.contains('selected') && getComputedStyle(el).visibility)).toBe('visible');
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Show map settings' }).click();
    await page.getByRole('complementary', { name: 'Properties' }).getByRole('radio', { name: 'Light' }).click();
    await page.waitForTimeout(300);
    await page.screenshot({ path: 'test-results/map-far-light.png' });
    await page.locator('.nm-card', { hasText: /^Branch 0$/ }).click();
    await page.keyboard.press('Shift+Digit2');
    await mapSettled(page);
    await page.screenshot({ path: 'test-results/map-groups-light.png' });
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe('a new link and the texture', () => {
  it('grows a new link in, flashes the idea it reaches, lights the links of the idea pointed at, and shows the faint texture when chosen', async () => {
    const { page, errors, close } = await seededMap([{ title: 'Kelp' }, { title: 'Urchin' }, { title: 'Otter' }]);
    await page.locator('.nm-card', { hasText: /^Urchin$/ }).click();
    await page.getByRole('button', { name: 'Link', exact: true }).click();
    await page.locator('.nm-card', { hasText: /^Otter$/ }).click();
    // The new path draws itself in, then is an ordinary path again.
    await expect.poll(() => page.locator('.nm-link-link[pathLength]').count()).toBe(1);
    await expect.poll(() => page.locator('.nm-card', { hasText: /^Otter$/ }).evaluate((el) => el.classList.contains('flash'))).toBe(true);
    await expect.poll(() => page.locator('.nm-link-link[pathLength]').count()).toBe(0);
    expect(await page.locator('.nm-link-link').count()).toBe(2);
    // Pointing at an idea lights its links: Kelp's tree link and its link to Urchin.
    await page.keyboard.press('Escape');
    await page.mouse.move(300, 760);
    await expect.poll(() => page.locator('.nm-link.lit').count()).toBe(0);
    await page.locator('.nm-card', { hasText: /^Kelp$/ }).hover();
    await expect.poll(() => page.locator('.nm-link.lit').count()).toBe(2);
    // Between near and far only a lit link keeps its label.
    await page.evaluate(() => {
      const { store } = (window as unknown as { __map: { store: { snapshot(): { edges: Map<string, unknown> }; updateEdge(id: string, patch: object): void } } }).__map;
      for (const id of store.snapshot().edges.keys()) store.updateEdge(id, { label: 'grazes' });
    });
    await page.mouse.move(300, 760);
    await page.locator('.nm-canvas').focus();
    await page.keyboard.press('0');
    await page.keyboard.press('-');
    await page.keyboard.press('-');
    await expect.poll(() => page.locator('.nm-canvas').getAttribute('data-detail')).toBe('mid');
    await mapSettled(page);
    const shown = () => page.locator('.nm-link-label').evaluateAll((els) => els.filter((el) => getComputedStyle(el).display !== 'none').length);
    expect(await shown()).toBe(0);
    await page.locator('.nm-card', { hasText: /^Kelp$/ }).hover();
    await expect.poll(shown).toBe(1);

    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Show map settings' }).click();
    const panel = page.getByRole('complementary', { name: 'Properties' });
    await panel.getByRole('checkbox', { name: 'Faint neural texture' }).check();
    await expect.poll(() => page.locator('.nm-texture').count()).toBe(1);
    await page.screenshot({ path: 'test-results/map-texture-dark.png' });
    await panel.getByRole('radio', { name: 'Light' }).click();
    await page.screenshot({ path: 'test-results/map-texture-light.png' });
    await panel.getByRole('checkbox', { name: 'Faint neural texture' }).uncheck();
    await expect.poll(() => page.locator('.nm-texture').count()).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });
});

describe('the living layer at rest', () => {
  /** How many pixels of the activity layer are painted. */
  const painted = (page: Page) =>
    page.evaluate(() => {
      const canvas = document.querySelector<HTMLCanvasElement>('.nm-activity')!;
      const data = canvas.getContext('2d')!.getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      for (let i = 3; i < data.length; i += 4) if (data[i]! > 0) count++;
      return count;
    });

  it('draws nothing with the animation paused or with reduced motion, and grows no link', async () => {
    const { page, errors, close } = await seededMap([{ title: 'Kelp' }, { title: 'Urchin' }, { title: 'Otter' }]);
    await page.getByRole('button', { name: 'Pause the living animation' }).click();
    await page.waitForTimeout(1200);
    expect(await painted(page)).toBe(0);

    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.reload();
    await page.waitForSelector('.nm-card');
    await page.evaluate(() => localStorage.removeItem('kelp.neuralMaps.prefs'));
    expect(await page.getByRole('button', { name: 'Play the living animation' }).getAttribute('title')).toBe('Animation is off because your system asks for reduced motion');
    await page.locator('.nm-card', { hasText: /^Urchin$/ }).click();
    await page.getByRole('button', { name: 'Link', exact: true }).click();
    await page.locator('.nm-card', { hasText: /^Otter$/ }).click();
    await expect.poll(() => page.locator('.nm-link-link').count()).toBe(2);
    expect(await page.locator('.nm-link-link[pathLength]').count()).toBe(0);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(1200);
    expect(await painted(page)).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });
});
