import { afterAll, describe, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';
import { newPage, screenshots, slash } from '../../tests/e2e/pageSteps';

afterAll(closeBrowser);

describe('block views', () => {
  it('keeps a table of contents, a breadcrumb and a code block with its toolbar', async () => {
    const { page, context, errors } = await openApp('#/home');
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    page.setDefaultTimeout(10_000);
    await newPage(page, 'Field guide');
    const k = page.keyboard;
    await slash(page, 'breadcrumb');
    await slash(page, 'table of contents');
    const toc = page.locator('.block-editor .toc-block');
    await expect.poll(() => toc.textContent()).toBe('Add headings to create a table of contents.');

    await page.locator('.block-editor > p').last().click();
    await k.type('# Kelp forests');
    await k.press('Enter');
    await k.type('## Holdfasts');
    await k.press('Enter');
    await slash(page, 'code');
    await k.type('def grow(kelp):\n    return kelp * 2');
    await expect.poll(() => toc.locator('button').allTextContents()).toEqual(['Kelp forests', 'Holdfasts']);
    expect(await toc.locator('button').evaluateAll((buttons) => buttons.map((b) => b.className))).toEqual(['toc-entry toc-l1', 'toc-entry toc-l2']);

    const code = page.locator('.block-editor .code-block code');
    const menu = page.getByRole('combobox', { name: 'Code language' });
    expect(await menu.inputValue()).toBe('plaintext');
    await menu.selectOption('python');
    await expect.poll(() => code.getAttribute('class')).toBe('hljs language-python');
    await expect.poll(() => code.locator('.hljs-keyword').count()).toBeGreaterThan(0);
    // The toolbar is not part of the code's text.
    expect(await code.textContent()).toBe('def grow(kelp):\n    return kelp * 2');
    const copy = page.getByRole('button', { name: 'Copy', exact: true });
    await page.locator('.block-editor .code-block').hover();
    await copy.click();
    await expect.poll(() => page.locator('.code-copy').textContent()).toBe('Copied');
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe('def grow(kelp):\n    return kelp * 2');
    await expect.poll(() => page.locator('.code-copy').textContent(), { timeout: 3000 }).toBe('Copy');

    // A long line scrolls sideways until the block wraps its lines, which it still does after a reload.
    const pre = page.locator('.block-editor .code-block pre');
    await code.click();
    await k.press('End');
    await k.type(` # ${'kelp '.repeat(40)}`);
    expect(await pre.evaluate((el) => el.scrollWidth > el.clientWidth)).toBe(true);
    const wrap = page.getByRole('button', { name: 'Wrap' });
    expect(await wrap.getAttribute('aria-pressed')).toBe('false');
    await wrap.click();
    await expect.poll(() => wrap.getAttribute('aria-pressed')).toBe('true');
    expect(await pre.evaluate((el) => el.scrollWidth <= el.clientWidth)).toBe(true);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await expect.poll(() => wrap.getAttribute('aria-pressed')).toBe('true');
    expect(await pre.evaluate((el) => el.scrollWidth <= el.clientWidth)).toBe(true);
    await page.locator('.block-editor .code-block').hover();

    const crumbs = page.getByRole('navigation', { name: 'Page location' });
    await expect.poll(() => crumbs.textContent()).toContain('Field guide');
    await screenshots(page, 'block-views');

    await toc.getByRole('button', { name: 'Holdfasts' }).click();
    await expect
      .poll(() => page.evaluate(() => window.getSelection()?.anchorNode?.parentElement?.closest('h2')?.textContent ?? null))
      .toBe('Holdfasts');
    await k.type('Giant ');
    await expect.poll(() => toc.locator('button').allTextContents()).toEqual(['Kelp forests', 'Giant Holdfasts']);
    expect(errors).toEqual([]);
    await context.close();
  });

  it('changes a callout icon, makes a bookmark from a link and runs a configured button', async () => {
    const { page, context, errors } = await openApp('#/home');
    page.setDefaultTimeout(10_000);
    await newPage(page, 'Kit');
    const k = page.keyboard;
    await slash(page, 'callout');
    await k.type('Bring a wetsuit');
    const icon = page.getByRole('button', { name: 'Change callout icon' });
    expect(await icon.textContent()).toBe('💡');
    await icon.click();
    const picker = page.getByRole('dialog', { name: 'Choose icon' });
    await picker.getByRole('textbox', { name: 'Search emoji' }).fill('rocket');
    await screenshots(page, 'callout-picker');
    await k.press('Enter');
    await expect.poll(() => icon.textContent()).toBe('🚀');
    expect(await picker.count()).toBe(0);
    expect(await page.locator('.block-editor .callout-body').textContent()).toBe('Bring a wetsuit');

    await slash(page, 'bookmark');
    const field = page.getByRole('textbox', { name: 'Bookmark URL' });
    await expect.poll(() => field.evaluate((el) => el === document.activeElement)).toBe(true);
    await field.fill('reef dot org');
    await k.press('Enter');
    await expect.poll(() => page.locator('.toast').allTextContents()).toContain('Please enter a valid http(s) link');
    await field.fill('https://example.org/reef');
    await page.getByRole('button', { name: 'Create bookmark' }).click();
    const card = page.locator('.block-editor .bookmark-card');
    await expect.poll(() => card.locator('.bookmark-title').textContent()).toBe('example.org');
    expect(await card.getAttribute('href')).toBe('https://example.org/reef');
    expect(await card.getAttribute('rel')).toBe('noopener noreferrer');

    await slash(page, 'button');
    const run = page.getByRole('button', { name: 'New button' });
    await run.click();
    const config = page.getByRole('dialog', { name: 'Configure button' });
    await config.waitFor();
    await config.locator('.button-template .ProseMirror').click();
    await k.type('Checklist item');
    await config.getByRole('textbox').first().fill('Add a checklist');
    await screenshots(page, 'block-views-kit');
    await k.press('Escape');
    await expect.poll(() => config.count()).toBe(0);
    await page.getByRole('button', { name: 'Add a checklist' }).click();
    await expect
      .poll(() => page.evaluate(() => document.querySelector('.block-editor .button-block')?.nextElementSibling?.textContent ?? null))
      .toBe('Checklist item');
    expect(errors).toEqual([]);
    await context.close();
  });
  it('keeps a synced block and its pasted copy on one content, and unsyncs one into ordinary blocks', async () => {
    const { page, context, errors } = await openApp('#/home');
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    page.setDefaultTimeout(10_000);
    await newPage(page, 'Shared');
    const k = page.keyboard;
    await slash(page, 'synced');
    const synced = page.locator('.block-editor .synced-block');
    const firstBody = synced.first().locator('.synced-body .ProseMirror');
    await firstBody.click();
    await k.type('Tide tables');
    await synced.first().getByRole('button', { name: 'Copy and sync' }).click();
    await expect.poll(() => page.locator('.toast').allTextContents()).toContain('Copied. Paste it anywhere to keep it in sync.');
    await page.locator('.block-editor > p').last().click();
    await k.press('Control+v');
    await expect.poll(() => synced.count()).toBe(2);
    await expect.poll(() => synced.nth(1).locator('.synced-body').textContent()).toBe('Tide tables');
    await synced.nth(1).locator('.synced-body .ProseMirror').click();
    await k.press('End');
    await k.type(' for May');
    await expect.poll(() => synced.first().locator('.synced-body').textContent()).toBe('Tide tables for May');
    // The clipboard still holds the block: pasted into its own content, it is refused.
    await k.press('Control+v');
    await expect.poll(() => page.locator('.toast').allTextContents()).toContain("Synced blocks can't be placed inside other synced blocks.");
    expect(await synced.count()).toBe(2);
    expect(await synced.nth(1).locator('.synced-body').textContent()).toBe('Tide tables for May');
    await screenshots(page, 'synced-blocks');

    await synced.first().getByRole('button', { name: 'Unsync' }).click();
    await expect.poll(() => synced.count()).toBe(1);
    await expect
      .poll(() => page.evaluate(() => [...document.querySelectorAll('.block-editor-host > .block-editor > p')].map((p) => p.textContent)))
      .toContain('Tide tables for May');
    await expect.poll(() => synced.first().locator('.synced-body').textContent()).toBe('Tide tables for May');
    expect(errors).toEqual([]);
    await context.close();
  });
});
