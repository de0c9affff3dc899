import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { inflateSync } from 'node:zlib';
import { baseUrl, closeBrowser, openApp } from '../../tests/e2e/harness';
import { pageOpened, screenshots } from '../../tests/e2e/pageSteps';

afterAll(closeBrowser);

const sidebar = (page: Page) => page.getByRole('complementary', { name: 'Sidebar' });
const title = (page: Page) => page.getByRole('textbox', { name: 'Page title' });
const body = (page: Page) => page.getByRole('textbox', { name: 'Page content' });

/** Makes a new page with a title and waits until its body has the focus. */
async function newPage(page: Page, name: string): Promise<string> {
  await sidebar(page).getByRole('button', { name: 'New page', exact: true }).first().click();
  await pageOpened(page);
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await expect.poll(() => body(page).evaluate((el) => el.contains(document.activeElement))).toBe(true);
  return new URL(page.url()).hash;
}

type NodeLike = { readonly type: { readonly name: string } };
interface BodyEditor {
  state: { doc: { descendants(visit: (node: NodeLike, pos: number) => void): void }; tr: { setNodeAttribute(pos: number, name: string, value: unknown): BodyEditor['state']['tr'] } };
  view: { dispatch(tr: unknown): void };
  commands: { setNodeSelection(pos: number): boolean; focus(): boolean };
}

/** Runs `act` in the page on the body editor with the positions of the blocks of the given types. */
async function onBlocks(page: Page, types: readonly string[], act: 'select' | 'blue'): Promise<void> {
  await page.evaluate(
    ([names, what]) => {
      const editor = (document.querySelector('.block-editor') as unknown as { editor: BodyEditor }).editor;
      const at: number[] = [];
      editor.state.doc.descendants((node, pos) => {
        if (names.includes(node.type.name)) at.push(pos);
      });
      if (what === 'select') {
        editor.commands.setNodeSelection(at[0]!);
        editor.commands.focus();
        return;
      }
      let tr = editor.state.tr;
      for (const pos of at) tr = tr.setNodeAttribute(pos, 'blockColor', 'blue_background');
      editor.view.dispatch(tr);
    },
    [types, act] as const,
  );
}

/** The colour drawn at one point of the page, as "r,g,b". */
async function pixel(page: Page, x: number, y: number): Promise<string> {
  const png = await page.screenshot({ clip: { x, y, width: 1, height: 1 } });
  // One pixel: the IHDR chunk says how it is stored, the IDAT data is a filter byte and the pixel.
  let at = 8;
  let channels = 3;
  const data: Buffer[] = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    if (type === 'IHDR') channels = png[at + 8 + 9] === 6 ? 4 : 3;
    if (type === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
    at += length + 12;
  }
  const raw = inflateSync(Buffer.concat(data));
  return Array.from(raw.subarray(1, 1 + Math.min(3, channels))).join(',');
}

describe('the page view, polished', () => {
  it('opens a page block with a click and with Enter on the selected block', async () => {
    const { page, context, errors } = await openApp('#/home');
    await sidebar(page).getByRole('treeitem', { name: /Getting started/ }).first().click();
    const nested = body(page).locator('[data-type="pageBlock"]', { hasText: 'A nested page' });
    await nested.click();
    await expect.poll(() => title(page).inputValue()).toBe('A nested page');
    await page.goBack();
    await nested.waitFor();
    // Selected, it opens from the keyboard too.
    await onBlocks(page, ['pageBlock'], 'select');
    await expect.poll(() => body(page).evaluate((el) => el === document.activeElement)).toBe(true);
    await expect.poll(() => nested.getAttribute('class')).toContain('ProseMirror-selectednode');
    await page.keyboard.press('Enter');
    await expect.poll(() => title(page).inputValue()).toBe('A nested page');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('reflows a long title when the window is narrowed and widened', async () => {
    const { page, context, errors } = await openApp('#/home');
    await sidebar(page).getByRole('button', { name: 'New page', exact: true }).first().click();
    await pageOpened(page);
    await page.keyboard.type('A rather long page title that takes more than one line once the window gets narrow enough');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Body text');
    const fits = () =>
      title(page).evaluate((field) => {
        const area = field as HTMLTextAreaElement;
        const next = document.querySelector('.page-body')!.getBoundingClientRect().top;
        return { cut: area.scrollHeight > area.clientHeight + 1, gap: Math.round(next - area.getBoundingClientRect().bottom), height: area.clientHeight };
      });
    const wide = await fits();
    await page.setViewportSize({ width: 760, height: 820 });
    await expect.poll(async () => (await fits()).height).toBeGreaterThan(wide.height);
    const narrow = await fits();
    expect(narrow.cut).toBe(false);
    expect(narrow.gap).toBe(wide.gap);
    await screenshots(page, 'title-narrow');
    await page.setViewportSize({ width: 1280, height: 820 });
    await expect.poll(async () => (await fits()).height).toBe(wide.height);
    await screenshots(page, 'title-wide');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('opens the keyboard shortcuts with Mod-Shift-/ from the editor, and the block menu with Mod-/', async () => {
    const { page, context, errors } = await openApp('#/home');
    await newPage(page, 'Keys');
    await page.keyboard.type('Text');
    await page.keyboard.press('Control+Shift+Slash');
    await expect.poll(() => page.getByRole('dialog', { name: /keyboard shortcuts/i }).count()).toBe(1);
    expect(await page.getByRole('menu', { name: 'Block actions' }).count()).toBe(0);
    await page.keyboard.press('Escape');
    await body(page).click();
    await page.keyboard.press('Control+Slash');
    await page.getByRole('menu', { name: 'Block actions' }).waitFor();
    expect(errors).toEqual([]);
    await context.close();
  });

  it('scrolls to and flashes the block a copied block link names', async () => {
    const { page, context, errors } = await openApp('#/home');
    const route = await newPage(page, 'Long page');
    for (let line = 1; line <= 45; line += 1) {
      await page.keyboard.type(`Line ${line}`);
      await page.keyboard.press('Enter');
    }
    await body(page).getByText('Line 40', { exact: true }).click();
    await page.keyboard.press('Control+Slash');
    await page.getByRole('menuitem', { name: /Copy link to block/ }).click();
    const blockId = await body(page).getByText('Line 40', { exact: true }).getAttribute('data-id');
    expect(blockId).toMatch(/^[\w-]{10}$/);
    await page.goto(`${baseUrl()}#/home`);
    await page.waitForSelector('.home');
    await page.goto(`${baseUrl()}${route}?block=${blockId}`);
    const target = body(page).locator(`[data-id="${blockId}"]`);
    await expect.poll(() => target.getAttribute('class')).toContain('flash');
    expect(await target.isVisible()).toBe(true);
    const box = (await target.boundingBox())!;
    expect(box.y).toBeGreaterThan(0);
    expect(box.y).toBeLessThan(820);
    // And when the link opens the app afresh.
    await page.reload();
    await expect.poll(() => target.getAttribute('class')).toContain('flash');
    const again = (await target.boundingBox())!;
    expect(again.y).toBeGreaterThan(0);
    expect(again.y).toBeLessThan(820);
    expect(errors).toEqual([]);
    await context.close();
  });

  it('names the window after the app on a missing page, and keeps the block handle at its block when the sidebar closes', async () => {
    const { page, context, errors } = await openApp('#/home');
    await newPage(page, 'Handle');
    await page.keyboard.type('A line of text');
    await expect.poll(() => page.title()).toBe('Handle');
    const line = body(page).locator('p').first();
    await line.hover();
    const handle = page.locator('.block-handle');
    await handle.waitFor();
    const offset = async () => (await handle.boundingBox())!.x - (await line.boundingBox())!.x;
    const before = await offset();
    await page.keyboard.press('Control+Backslash');
    await expect.poll(() => sidebar(page).count()).toBe(0);
    // Either gone or still beside its block, never left over the text where the block was.
    await expect.poll(async () => ((await handle.count()) === 0 ? before : await offset())).toBe(before);

    await page.goto(`${baseUrl()}#/page/nosuchpage01`);
    await page.getByText("This page doesn't exist on this device.").waitFor();
    expect(await page.title()).toBe('Kelpmill');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('sets the three font samples of Page options on one line', async () => {
    const { page, context, errors } = await openApp('#/home');
    await newPage(page, 'Fonts');
    await page.getByRole('button', { name: /page options/i }).click();
    const labels = await page.locator('.font-choice').evaluateAll((buttons) =>
      buttons.map((button) => {
        const range = document.createRange();
        range.selectNodeContents(button.lastChild!);
        return Math.round(range.getBoundingClientRect().top);
      }),
    );
    expect(labels).toHaveLength(3);
    expect(new Set(labels).size).toBe(1);
    await page.locator('.font-picker').screenshot({ path: 'test-results/font-choices.png' });
    expect(errors).toEqual([]);
    await context.close();
  });

  it('draws one continuous background on coloured lists and toggles, and colour emoji', async () => {
    const { page, context, errors } = await openApp('#/home');
    await newPage(page, 'Colours 🎨');
    const k = page.keyboard;
    await k.type('- first item');
    await k.press('Enter');
    await k.type('second item');
    await k.press('Enter');
    await k.press('Enter');
    await k.type('> A toggle');
    await k.press('Enter');
    await k.type('inside the toggle');
    await onBlocks(page, ['listItem', 'details'], 'blue');
    await k.type(' 🚀🌊🍕❤️☀️✈️⚡');
    // The items' backgrounds touch: no stripe of page colour between them or beside the bullets.
    const items = body(page).locator('li[data-blockcolor="blue_background"]');
    await expect.poll(() => items.count()).toBe(2);
    await page.mouse.move(1000, 700);
    await screenshots(page, 'block-colours');
    const [a, b] = [(await items.nth(0).boundingBox())!, (await items.nth(1).boundingBox())!];
    expect(Math.round(b.y - (a.y + a.height))).toBeLessThanOrEqual(0);
    const fill = await pixel(page, a.x + a.width - 8, a.y + a.height / 2);
    // Beside the bullet, and at the corner where the two items meet.
    expect(await pixel(page, a.x - 6, a.y + 3)).toBe(fill);
    expect(await pixel(page, a.x + 1, b.y)).toBe(fill);
    expect(await pixel(page, a.x + 1, b.y - 1)).toBe(fill);
    expect(errors).toEqual([]);
    await context.close();
  });
});
