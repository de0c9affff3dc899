import { afterAll, describe, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';
import { newPage } from '../../tests/e2e/pageSteps';

afterAll(closeBrowser);

describe('comments', () => {
  it('comments on selected text, highlights it, resolves and reopens the thread', async () => {
    const { page, context, errors } = await openApp('#/home');
    await newPage(page, 'Review');
    const k = page.keyboard;
    await k.type('Please check the budget line');
    await k.press('Shift+Home');
    for (let i = 0; i < 'Please check the '.length; i++) await k.press('Shift+ArrowRight');
    await page.getByRole('button', { name: 'Comment', exact: true }).click();

    const panel = page.getByRole('complementary', { name: 'Comments' });
    await panel.waitFor();
    expect(await panel.locator('.comment-draft .comment-quote').textContent()).toBe('budget line');
    await k.type('Is this the final number?');
    await k.press('Enter');
    await expect.poll(() => panel.locator('.comment-thread .comment-text').allTextContents()).toEqual(['Is this the final number?']);
    await expect.poll(() => page.locator('.block-editor .comment-highlight').allTextContents()).toEqual(['budget line']);
    await page.screenshot({ path: 'test-results/comments.png' });

    await panel.getByRole('button', { name: 'Resolve' }).click();
    expect(await panel.textContent()).toContain('No comments yet.');
    await expect.poll(() => page.locator('.block-editor .comment-highlight').count()).toBe(0);
    await panel.getByRole('tab', { name: 'Resolved (1)' }).click();
    await panel.getByRole('button', { name: 'Reopen' }).click();
    await panel.getByRole('tab', { name: 'Open' }).click();
    await expect.poll(() => panel.locator('.comment-thread').count()).toBe(1);
    await expect.poll(() => page.locator('.block-editor .comment-highlight').count()).toBe(1);

    // The thread lives in the page document and comes back after a reload.
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.getByRole('button', { name: 'Show comments' }).click();
    await expect.poll(() => page.getByRole('complementary', { name: 'Comments' }).locator('.comment-text').allTextContents()).toEqual([
      'Is this the final number?',
    ]);
    expect(errors).toEqual([]);
    await context.close();
  });
});
