import { afterAll, describe, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';
import { newPage, screenshots, slash } from '../../tests/e2e/pageSteps';
import { solidPng } from '../../tests/e2e/png';

afterAll(closeBrowser);

// A 2 × 2 PNG.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAFklEQVR4nGP8z8Dwn4GBgYGJgYEBAA8EAQL5x4I3AAAAAElFTkSuQmCC',
  'base64',
);

describe('media and embeds', () => {
  it('inserts an image from a file that is there after a reload, and embeds a YouTube link in a sandboxed frame', async () => {
    const { page, context, errors } = await openApp('#/home');
    await newPage(page, 'Pictures');
    const k = page.keyboard;
    await k.type('/image');
    await k.press('Enter');
    await page.getByRole('button', { name: 'Add an image' }).click();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Choose a file' }).click();
    await (await chooser).setFiles({ name: 'kelp.png', mimeType: 'image/png', buffer: PNG });
    const image = page.locator('.block-editor .media-image');
    await expect.poll(() => image.evaluate((el: HTMLImageElement) => el.complete && el.naturalWidth)).toBe(2);
    await page.getByRole('textbox', { name: 'Caption' }).fill('A tiny picture');

    await page.locator('.block-editor p').last().click();
    await k.type('/youtube');
    await k.press('Enter');
    const field = page.getByRole('textbox', { name: 'Embed link' });
    await field.fill('https://youtu.be/dQw4w9WgXcQ?t=90');
    await page.getByRole('button', { name: 'Embed link' }).click();
    const frame = page.locator('.block-editor iframe.embed-frame');
    await expect.poll(() => frame.getAttribute('src')).toBe('https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ?start=90');
    expect(await frame.getAttribute('sandbox')).toBe('allow-scripts allow-same-origin allow-popups allow-presentation allow-forms');
    expect(await frame.getAttribute('title')).toBe('YouTube embed');
    await page.screenshot({ path: 'test-results/media-embeds.png' });

    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await expect.poll(() => image.evaluate((el: HTMLImageElement) => el.complete && el.naturalWidth)).toBe(2);
    expect(await image.getAttribute('alt')).toBe('A tiny picture');
    await expect.poll(() => frame.getAttribute('src')).toContain('youtube-nocookie.com/embed/dQw4w9WgXcQ');
    // Nothing is fetched from the network here, so the frame's own load failing is expected.
    expect(errors.filter((text) => !text.includes('youtube'))).toEqual([]);
    await context.close();
  });

  it('resizes a picture by its handles, aligns it, keeps both after a reload, and shows it full size until Escape', async () => {
    const { page, context, errors } = await openApp('#/home');
    page.setDefaultTimeout(10_000);
    await newPage(page, 'Pictures');
    await slash(page, 'image');
    await page.getByRole('button', { name: 'Add an image' }).click();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Choose a file' }).click();
    await (await chooser).setFiles({ name: 'kelp.png', mimeType: 'image/png', buffer: solidPng(480, 240, [46, 125, 90]) });
    const figure = page.locator('.block-editor figure.media-block');
    const frame = figure.locator('.media-frame');
    const image = frame.locator('img');
    await expect.poll(() => image.evaluate((el: HTMLImageElement) => el.complete && el.naturalWidth)).toBe(480);

    // Dragging the right handle 160 px inwards narrows a left-aligned picture by as much.
    await frame.hover();
    const right = page.getByRole('separator', { name: 'Resize image' }).nth(1);
    const box = (await right.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2 - 80, box.y + box.height / 2, { steps: 4 });
    await page.mouse.move(box.x + box.width / 2 - 160, box.y + box.height / 2, { steps: 4 });
    await page.mouse.up();
    await expect.poll(() => frame.evaluate((el) => el.style.width)).toBe('320px');
    expect(Math.round((await image.boundingBox())!.width)).toBe(320);

    await frame.hover();
    await page.getByRole('button', { name: 'Align center' }).click();
    await expect.poll(() => figure.getAttribute('data-align')).toBe('center');
    expect(await page.getByRole('button', { name: 'Align center' }).getAttribute('aria-pressed')).toBe('true');
    const [outer, inner] = [(await figure.boundingBox())!, (await frame.boundingBox())!];
    expect(Math.abs(inner.x - outer.x - (outer.x + outer.width - inner.x - inner.width))).toBeLessThanOrEqual(1);
    // A centred picture grows on both sides: one key step on a handle widens it by twice the step.
    await page.getByRole('separator', { name: 'Resize image' }).first().focus();
    await page.keyboard.press('ArrowLeft');
    await expect.poll(() => frame.evaluate((el) => el.style.width)).toBe('340px');
    await frame.hover();
    await screenshots(page, 'media-picture');

    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await expect.poll(() => image.evaluate((el: HTMLImageElement) => el.complete && el.naturalWidth)).toBe(480);
    expect(await frame.evaluate((el) => el.style.width)).toBe('340px');
    expect(await figure.getAttribute('data-align')).toBe('center');

    await frame.hover();
    await page.getByRole('button', { name: 'View full size' }).click();
    const viewer = page.getByRole('dialog', { name: 'kelp.png' });
    await expect.poll(() => viewer.locator('img').evaluate((el: HTMLImageElement) => el.complete && el.naturalWidth)).toBe(480);
    expect(Math.round((await viewer.locator('img').boundingBox())!.width)).toBe(480);
    await screenshots(page, 'media-viewer');
    await page.keyboard.press('Escape');
    await expect.poll(() => viewer.count()).toBe(0);
    await image.dblclick();
    await expect.poll(() => viewer.count()).toBe(1);
    await page.keyboard.press('Escape');
    await expect.poll(() => viewer.count()).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});
