import { afterAll, describe, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

// A 2 × 2 PNG.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAFklEQVR4nGP8z8Dwn4GBgYGJgYEBAA8EAQL5x4I3AAAAAElFTkSuQmCC',
  'base64',
);

describe('media and embeds', () => {
  it('inserts an image from a file that is there after a reload, and embeds a YouTube link in a sandboxed frame', async () => {
    const { page, context, errors } = await openApp('#/home');
    await page.keyboard.press('Control+n');
    await page.waitForURL(/#\/page\//);
    const k = page.keyboard;
    await k.type('Pictures');
    await k.press('Enter');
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
});
