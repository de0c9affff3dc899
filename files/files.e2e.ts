import { afterAll, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../tests/e2e/harness';
import { pageOpened } from '../tests/e2e/pageSteps';
import { solidPng } from '../tests/e2e/png';

afterAll(closeBrowser);

const body = (page: Page) => page.getByRole('textbox', { name: 'Page content' });

interface DebugApp {
  registry: { with<T>(name: string, fn: (doc: { getXmlFragment(name: string): { toJSON(): string } }) => T): Promise<T> };
  files: { storedFile(src: string): Promise<{ size: number; name: string } | null> };
}

it('keeps an uploaded cover and a pasted image across a relaunch', async () => {
  const { page, context, errors } = await openApp('?debug#/home');
  await page.getByRole('complementary', { name: 'Sidebar' }).getByRole('button', { name: 'New page', exact: true }).first().click();
  await pageOpened(page);
  await page.keyboard.type('Holiday');
  await page.keyboard.press('Enter');
  await page.keyboard.type('Pictures');
  await page.getByRole('button', { name: 'Add cover' }).click();
  await page.locator('.page-cover').hover();
  await page.getByRole('button', { name: 'Change cover' }).click();
  await page.getByRole('tab', { name: 'Upload' }).click();
  await page.locator('input[type="file"]').setInputFiles({ name: 'sky.png', mimeType: 'image/png', buffer: solidPng(300, 80, [70, 130, 200]) });
  await expect.poll(() => page.locator('img.page-cover-image').count()).toBe(1);

  const pasted = [...solidPng(40, 40, [220, 90, 60])];
  await body(page).click();
  await page.keyboard.press('End');
  await body(page).evaluate((element, bytes) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], 'dot.png', { type: 'image/png' }));
    element.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, pasted);
  const picture = page.locator('.block-editor .media-image');
  await expect.poll(() => picture.evaluate((img: HTMLImageElement) => img.complete && img.naturalWidth)).toBe(40);

  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  const cover = page.locator('img.page-cover-image');
  await expect.poll(() => cover.evaluate((img: HTMLImageElement) => img.complete && img.naturalWidth)).toBe(300);
  await expect.poll(() => picture.evaluate((img: HTMLImageElement) => img.complete && img.naturalWidth)).toBe(40);
  const id = new URL(page.url()).hash.split('/')[2]!;
  const stored = await page.evaluate(async (pageId) => {
    const app = (window as unknown as { __app: DebugApp }).__app;
    const xml = await app.registry.with(`page:${pageId}`, (doc) => doc.getXmlFragment('content').toJSON());
    const src = /src="(local:[^"]+)"/.exec(xml)?.[1] ?? '';
    return app.files.storedFile(src);
  }, id);
  expect(stored).toMatchObject({ name: 'dot.png', size: pasted.length });
  await page.mouse.move(700, 700);
  await page.screenshot({ path: 'test-results/stored-files.png' });
  expect(errors).toEqual([]);
  await context.close();
});
