import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { baseUrl, closeBrowser, getBrowser, openApp } from '../../tests/e2e/harness';
import { openNewPage } from '../../tests/e2e/pageSteps';

afterAll(closeBrowser);

const titles = (page: Page) => page.locator('.card-title').allTextContents();

describe('first launch', () => {
  it('opens "Getting started" with its welcome text, and home lists both welcome pages', async () => {
    const { page, context, errors } = await openApp('?debug');
    await page.waitForURL(/#\/page\/[A-Za-z0-9_-]{12}$/);
    await expect.poll(() => page.locator('.page-title').textContent()).toBe('Getting started');
    await expect
      .poll(() => page.locator('.page-body').textContent())
      .toContain('Welcome to Kelpmill! This is your workspace. Everything is saved on this device as you type, and works offline.');
    expect(await page.title()).toBe('👋 Getting started');
    await page.screenshot({ path: 'test-results/welcome-light.png' });
    expect(await page.evaluate(() => typeof (window as unknown as { __app?: unknown }).__app)).toBe('object');

    await page.evaluate(() => (window.location.hash = '#/home'));
    await expect.poll(() => titles(page)).toEqual(['Getting started', 'A nested page']);
    expect(await page.title()).toBe('Home – Kelpmill');
    await page.screenshot({ path: 'test-results/home-light.png' });

    // Opening pages is not editing them: the editor's repairs on open leave the order alone.
    await page.locator('.card', { hasText: 'A nested page' }).click();
    await expect.poll(() => page.locator('.page-title').textContent()).toBe('A nested page');
    await expect.poll(() => page.locator('.page-body').textContent()).toContain('Pages can hold other pages');
    await page.waitForTimeout(2500);
    await page.evaluate(() => (window.location.hash = '#/home'));
    await expect.poll(() => titles(page)).toEqual(['Getting started', 'A nested page']);
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe('before the interface runs', () => {
  it('shows the busy boot screen from the first paint, before any script has run', async () => {
    const context = await (await getBrowser()).newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(baseUrl());
    expect(await page.locator('main.boot[aria-busy="true"]').count()).toBe(1);
    await context.close();
  });
});

describe('global shortcuts', () => {
  it('creates a page with Mod+N that is still listed after a reload', async () => {
    const { page, context } = await openApp('#/home');
    const route = await openNewPage(page);
    expect(await page.evaluate(() => typeof (window as unknown as { __app?: unknown }).__app)).toBe('undefined');
    await page.evaluate(() => (window.location.hash = '#/home'));
    await expect.poll(() => titles(page)).toContain('Untitled');
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await expect.poll(() => titles(page)).toEqual(['Untitled', 'Getting started', 'A nested page']);
    expect(await page.locator('.card').first().getAttribute('href')).toBe(route);
    await context.close();
  });

  it('collapses the sidebar with Mod+\\ and toggles a persisted dark theme with Mod+Shift+L', async () => {
    const { page, context } = await openApp();
    await page.waitForURL(/#\/page\//);
    await page.keyboard.press('Control+Backslash');
    await expect.poll(() => page.locator('.app').getAttribute('class')).toBe('app sidebar-collapsed');
    expect(await page.locator('.sidebar').count()).toBe(0);
    await page.keyboard.press('Control+Backslash');
    await expect.poll(() => page.locator('.sidebar').count()).toBe(1);

    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('light');
    await page.keyboard.press('Control+Shift+KeyL');
    await expect.poll(() => page.evaluate(() => document.documentElement.dataset.theme)).toBe('dark');
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('dark');
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem('workspace-prefs') ?? '{}').theme)).toBe('dark');
    await expect.poll(() => page.locator('.page-body').textContent()).toContain('Welcome to Kelpmill!');
    await page.screenshot({ path: 'test-results/welcome-dark.png' });
    await page.evaluate(() => (window.location.hash = '#/home'));
    await expect.poll(() => titles(page)).toContain('Getting started');
    await page.screenshot({ path: 'test-results/home-dark.png' });
    await context.close();
  });

  it('hands the focus back to "Page options" when Escape closes the menu from inside', async () => {
    const { page, context, errors } = await openApp();
    await page.waitForURL(/#\/page\//);
    const options = page.getByRole('button', { name: 'Page options' });
    await options.focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.activeElement?.closest('[role="menu"]') !== null)).toBe(true);
    await page.keyboard.press('Escape');
    expect(await page.getByRole('menu', { name: 'Page options' }).count()).toBe(0);
    expect(await options.evaluate((button) => button === document.activeElement)).toBe(true);
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe('start-up failure', () => {
  it.each([
    ['a browser', false, 'Your browser may be blocking local storage (for example in a private window).'],
    [
      'the desktop window',
      true,
      'Kelpmill keeps your workspace in its data folder: check that the folder exists, that you can write to it and that the disk isn’t full.',
    ],
  ])('shows the boot error when the browser database cannot be opened, in %s', async (_where, desktop, hint) => {
    const context = await (await getBrowser()).newContext();
    const page = await context.newPage();
    await page.addInitScript((inDesktop) => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('The browser database is unavailable', 'UnknownError');
      };
      if (inDesktop) {
        const shell = { openUrl: () => Promise.resolve(true), onBeforeClose: () => () => {}, onEvent: () => () => {} };
        Object.defineProperty(window, '__KELPMILL_SHELL__', { value: shell });
      }
    }, desktop);
    await page.goto(baseUrl());
    await page.waitForSelector('html[data-ready="true"]');
    const alert = page.getByRole('alert');
    expect(await alert.getAttribute('class')).toBe('boot-error');
    expect(await alert.locator('h1').textContent()).toBe("Couldn't open your workspace");
    expect(await alert.locator('p').allTextContents()).toEqual(['The browser database is unavailable', hint]);
    await context.close();
  });
});
