import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { baseUrl, closeBrowser, openApp } from '../tests/e2e/harness';
import { pageOpened } from '../tests/e2e/pageSteps';

afterAll(closeBrowser);

const sidebar = (page: Page) => page.getByRole('complementary', { name: 'Sidebar' });
const body = (page: Page) => page.getByRole('textbox', { name: 'Page content' });

/** Makes a new page with a title and waits until its body takes input. */
async function newPage(page: Page, title: string): Promise<string> {
  await sidebar(page).getByRole('button', { name: 'New page', exact: true }).first().click();
  await pageOpened(page);
  await page.keyboard.type(title);
  await page.keyboard.press('Enter');
  await expect.poll(() => body(page).evaluate((el) => el.contains(document.activeElement))).toBe(true);
  return new URL(page.url()).hash;
}

/** Pastes HTML (with a plain-text stand-in) into the focused editor, as the clipboard would. */
async function pasteHtml(page: Page, html: string): Promise<void> {
  await page.evaluate((markup) => {
    const data = new DataTransfer();
    data.setData('text/html', markup);
    data.setData('text/plain', 'pasted');
    document.querySelector('.block-editor')!.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, html);
}

describe('hostile content in a page', () => {
  it('fetches pasted remote images only while their page shows them, never once it is left', async () => {
    const { page, context, errors } = await openApp('#/home');
    const outside: string[] = [];
    page.on('request', (request) => {
      if (!request.url().startsWith(baseUrl()) && !request.url().startsWith('data:')) outside.push(request.url());
    });
    const route = await newPage(page, 'Pictures');
    await pasteHtml(page, '<p>before</p><img src="https://tracker.example/a.png" alt="a"><img src="https://tracker.example/b.png"><p>after</p>');
    await expect.poll(() => page.locator('.block-editor [data-type="media"]').count()).toBe(2);
    const left = async (): Promise<void> => {
      await page.goto(`${baseUrl()}#/home`);
      await page.waitForSelector('.home');
      const seen = outside.length;
      await page.waitForTimeout(500);
      expect(outside.length).toBe(seen);
    };
    for (let round = 0; round < 2; round += 1) {
      await left();
      await page.goto(`${baseUrl()}${route}`);
      await expect.poll(() => page.locator('.block-editor [data-type="media"]').count()).toBe(2);
    }
    await left();
    // Shown pictures are loaded for the three visits, each at most once a visit, from nowhere else.
    expect(outside.length).toBeLessThanOrEqual(6);
    expect(new Set(outside)).toEqual(new Set(['https://tracker.example/a.png', 'https://tracker.example/b.png']));
    // This machine has no network, so those loads fail; nothing else may.
    expect(errors.filter((text) => !text.startsWith('Failed to load resource'))).toEqual([]);
    await context.close();
  });

  it('opens a page again whose equations would overflow or freeze the math renderer, each shown in place', async () => {
    const { page, context, errors } = await openApp('?debug#/home');
    const route = await newPage(page, 'Equations');
    const bricks = [
      `${'{'.repeat(5000)}x${'}'.repeat(5000)}`,
      `${'\\frac{1}{'.repeat(2000)}x${'}'.repeat(2000)}`,
      'x+'.repeat(100_000),
    ];
    await pasteHtml(page, `${bricks.map((latex) => `<div data-latex="${latex}"></div>`).join('')}<p>after</p>`);
    const failed = page.locator('.block-editor .block-math.math-error');
    // The math renderer loads on first use and then tries each of these at length: seconds on a busy machine.
    const rendered = { timeout: 20_000 };
    await expect.poll(() => failed.count(), rendered).toBe(3);
    // This is about opening the page again, not about a reload racing the write of a 250 kB paste.
    await page.evaluate(() => (window as unknown as { __app: { flush(): Promise<void> } }).__app.flush());
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    expect(new URL(page.url()).hash).toBe(route);
    await expect.poll(() => failed.count(), rendered).toBe(3);
    expect(await failed.locator('.math-message').allTextContents()).toEqual([
      'This equation is nested too deeply to show',
      'This equation is nested too deeply to show',
      'This equation is too long to show (over 4,000 characters)',
    ]);
    // The source stays editable: a click opens the equation editor on it.
    await failed.first().click();
    await expect.poll(() => page.getByRole('textbox', { name: 'Equation' }).count()).toBeGreaterThan(0);
    await page.keyboard.press('Escape');
    await body(page).getByText('after').click();
    await page.keyboard.press('End');
    await page.keyboard.type(' typed');
    await expect.poll(() => body(page).textContent()).toContain('after typed');
    await page.screenshot({ path: 'test-results/equation-errors.png' });
    expect(errors).toEqual([]);
    await context.close();
  });

  it('refuses an http cover link, which the app could not show', async () => {
    const { page, context, errors } = await openApp('#/home');
    await newPage(page, 'Cover');
    await page.getByRole('button', { name: 'Add cover' }).click();
    await page.locator('.page-cover').hover();
    await page.getByRole('button', { name: 'Change cover' }).click();
    await page.getByRole('tab', { name: 'Link' }).click();
    await page.getByRole('textbox', { name: 'Image link' }).fill('http://example.com/a.png');
    await page.getByRole('button', { name: 'Submit' }).click();
    await expect.poll(() => page.locator('.toast-message').allTextContents()).toContain('Please enter a valid image link');
    expect(await page.locator('.page-cover').getAttribute('class')).toMatch(/cover-gradient/);
    expect(errors).toEqual([]);
    await context.close();
  });
});
