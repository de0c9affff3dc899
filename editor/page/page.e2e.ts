import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

const title = (page: Page) => page.getByRole('textbox', { name: 'Page title' });
const body = (page: Page) => page.getByRole('textbox', { name: 'Page content' });
const sidebar = (page: Page) => page.getByRole('complementary', { name: 'Sidebar' });
const row = (page: Page, name: string) => sidebar(page).getByRole('treeitem', { name, exact: true });

async function reload(page: Page): Promise<void> {
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
}

describe('the page view', () => {
  it('types the title, then the body before it is ready, and keeps an emoji icon and a gradient cover', async () => {
    const { page, context, errors } = await openApp('#/home');
    await sidebar(page).getByRole('button', { name: 'New page', exact: true }).first().click();
    await expect.poll(() => title(page).evaluate((el) => el === document.activeElement)).toBe(true);
    expect(await title(page).getAttribute('placeholder')).toBe('New page');
    await page.keyboard.type('Meeting');
    await page.keyboard.press('Enter');
    await page.keyboard.type('abc');
    await expect.poll(() => body(page).textContent()).toBe('abc');
    await expect.poll(() => page.title()).toBe('Meeting');

    await page.getByRole('button', { name: 'Add icon' }).click();
    const picker = page.getByRole('dialog', { name: 'Choose icon' });
    await picker.getByRole('textbox', { name: 'Search emoji' }).fill('water wave');
    await expect.poll(() => picker.getByRole('button', { name: 'Water Wave' }).count()).toBe(1);
    await page.keyboard.press('Enter');
    await expect.poll(() => page.getByRole('button', { name: 'Change icon' }).textContent()).toBe('🌊');
    expect(await page.evaluate(() => localStorage.getItem('emoji-recent'))).toBe('["🌊"]');

    await page.getByRole('button', { name: 'Add cover' }).click();
    await expect.poll(() => page.locator('.page-cover').getAttribute('class')).toMatch(/cover-gradient-[1-8]/);
    await page.locator('.page-cover').hover();
    await page.getByRole('button', { name: 'Change cover' }).click();
    expect(await page.getByRole('button', { name: 'Reposition' }).count()).toBe(0);
    await page.getByRole('button', { name: 'Gradient 3' }).click();

    await reload(page);
    await expect.poll(() => page.locator('.page-cover').getAttribute('class')).toBe('page-cover cover-gradient-3');
    expect(await page.getByRole('button', { name: 'Change icon' }).textContent()).toBe('🌊');
    expect(await title(page).inputValue()).toBe('Meeting');
    await expect.poll(() => body(page).textContent()).toBe('abc');
    expect(await page.title()).toBe('🌊 Meeting');
    await page.mouse.move(700, 600);
    await page.screenshot({ path: 'test-results/page-cover-light.png' });
    await page.evaluate(() => (document.documentElement.dataset.theme = 'dark'));
    await page.screenshot({ path: 'test-results/page-cover-dark.png' });
    expect(errors).toEqual([]);
    await context.close();
  });

  it('restores a page from its Trash banner with the child trashed along with it', async () => {
    const { page, context } = await openApp('#/home');
    await sidebar(page).getByRole('button', { name: 'Add a page', exact: true }).click();
    await title(page).fill('Parent');
    const parentRoute = new URL(page.url()).hash;
    await row(page, 'Parent').hover();
    await row(page, 'Parent').getByRole('button', { name: 'Add a page inside' }).click();
    await title(page).fill('Child');
    await row(page, 'Parent').hover();
    await row(page, 'Parent').getByRole('button', { name: 'Page actions' }).click();
    await page.getByRole('menuitem', { name: 'Move to Trash' }).click();
    await expect.poll(() => row(page, 'Parent').count()).toBe(0);

    await page.evaluate((hash) => (window.location.hash = hash), parentRoute);
    await expect.poll(() => page.getByRole('status').filter({ hasText: 'This page is in Trash.' }).count()).toBe(1);
    expect(await title(page).getAttribute('readonly')).not.toBeNull();
    await page.getByRole('button', { name: 'Restore page' }).click();
    await expect.poll(() => page.getByText('This page is in Trash.').count()).toBe(0);
    await expect.poll(() => row(page, 'Child').count()).toBe(1);

    await page.evaluate(() => (window.location.hash = '#/page/nowhere12345'));
    await expect.poll(() => page.getByText('This page doesn\'t exist on this device.').count()).toBe(1);
    await page.getByRole('button', { name: 'Go home' }).click();
    await page.waitForURL(/#\/home$/);
    await context.close();
  });
});
