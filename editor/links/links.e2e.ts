import { afterAll, describe, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';
import { newPage } from '../../tests/e2e/pageSteps';

afterAll(closeBrowser);

describe('mentions, backlinks and reminders', () => {
  it('links a page with "@", and the linked page lists its backlink after a reload', async () => {
    const { page, context, errors } = await openApp('#/home');
    await newPage(page, 'Trip plan');
    const k = page.keyboard;
    await k.type('See @Getting');
    const menu = page.getByRole('listbox', { name: 'Mention' });
    await menu.waitFor();
    await expect.poll(() => menu.locator('.slash-group').allTextContents()).toEqual(['Pages']);
    await k.press('Enter');
    await k.type('for the basics');
    const mention = page.locator('.block-editor .mention-page');
    await expect.poll(() => mention.textContent()).toContain('Getting started');
    await page.screenshot({ path: 'test-results/mention-menu.png' });

    await mention.click();
    await page.waitForFunction(() => document.title.includes('Getting started'));
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    const toggle = page.getByRole('button', { name: '1 backlink' });
    await toggle.click();
    await expect.poll(() => page.locator('.backlinks-list a').allTextContents()).toEqual([expect.stringContaining('Trip plan')]);
    await page.locator('.backlinks-list a').click();
    await page.waitForFunction(() => document.title.includes('Trip plan'));
    expect(errors).toEqual([]);
    await context.close();
  });

  it('fires a date reminder once at its time: a toast and an unread inbox entry', async () => {
    const { page, context, errors } = await openApp('#/home', { clock: new Date(2026, 2, 6, 10, 30) });
    await newPage(page, 'Dentist');
    const k = page.keyboard;
    await k.type('@remind me today at 10:31am');
    const menu = page.getByRole('listbox', { name: 'Mention' });
    await expect.poll(() => menu.locator('[role="option"]').first().textContent()).toContain('Remind: Today');
    await k.press('Enter');
    await expect.poll(() => page.locator('.mention-date.has-reminder').count()).toBe(1);
    // The toast shows for 6 s, so time moves in steps shorter than that.
    const toasts = page.locator('.toast', { hasText: '⏰' });
    for (let step = 0; step < 24 && (await toasts.count()) === 0; step += 1) await page.clock.runFor(5_000);
    expect(await toasts.allTextContents()).toEqual([expect.stringMatching(/⏰ Today 10:31\sAM · Dentist/)]);
    await page.goto(page.url().replace(/#.*/, '#/inbox'));
    await page.waitForSelector('.inbox-item.is-unread');
    expect(await page.locator('.inbox-item').count()).toBe(1);
    expect(await page.locator('.inbox-item').first().textContent()).toContain('Reminder: Today');
    await page.clock.runFor(60_000);
    expect(await page.locator('.inbox-item').count()).toBe(1);
    expect(errors).toEqual([]);
    await context.close();
  });
});
