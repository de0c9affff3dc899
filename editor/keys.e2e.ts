import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { editorHarnessForFile, openEditorPage, outline } from '../tests/e2e/editorHarness';

const env = editorHarnessForFile();

/** Drags the block whose grip shows on hovering `from` to the point `to` gives. */
async function dragBlock(page: Page, from: string, to: () => Promise<{ x: number; y: number }>): Promise<void> {
  // Edits within half a second are one step of undo; the drag is to be a step of its own.
  await page.waitForTimeout(600);
  await page.locator(from).hover();
  const grip = (await page.getByRole('button', { name: 'Drag to move · Click to open menu' }).boundingBox())!;
  await page.mouse.move(grip.x + grip.width / 2, grip.y + grip.height / 2);
  await page.mouse.down();
  const target = await to();
  await page.mouse.move(target.x, target.y, { steps: 8 });
  await page.mouse.up();
}

describe('keys and clicks in the editor', () => {
  it('leaves a line typed as a block shortcut as text when Enter follows it', async () => {
    const { page, context, errors } = await openEditorPage(env, 'enterrules01');
    for (const typed of ['"', '-', '+', '*', '1.', '3.', '[]', '[x]', '>', '#', '***', '___']) {
      await page.keyboard.press('Control+a');
      await page.keyboard.press('Backspace');
      await page.keyboard.type(typed);
      await page.keyboard.press('Enter');
      await page.keyboard.type('next');
      expect(await outline(page), typed).toBe(`paragraph(${typed}) paragraph(next)`);
    }
    // The code fence is the one rule that takes the line break.
    await page.keyboard.press('Control+a');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('```py');
    await page.keyboard.press('Enter');
    await page.keyboard.type('x = 1');
    expect(await outline(page)).toBe('codeBlock(x = 1) paragraph()');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('undoes and redoes a drag into columns and back out without an error, to the exact document', async () => {
    const { page, context, errors } = await openEditorPage(env, 'columnundo01');
    await page.keyboard.type('Left block');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Right block');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Below');
    const start = await outline(page);
    const box = async (selector: string) => (await page.locator(selector).boundingBox())!;
    await dragBlock(page, '.block-editor > p:has-text("Right block")', async () => {
      const left = await box('.block-editor > p:has-text("Left block")');
      return { x: left.x + left.width - 30, y: left.y + left.height / 2 };
    });
    const columns = 'columnList(column(paragraph(Left block)) column(paragraph(Right block))) paragraph(Below)';
    await expect.poll(() => outline(page)).toBe(columns);
    await dragBlock(page, '.block-editor .column p:has-text("Right block")', async () => {
      const below = await box('.block-editor > p:has-text("Below")');
      return { x: below.x + 40, y: below.y + below.height - 2 };
    });
    const dissolved = 'paragraph(Left block) paragraph(Below) paragraph(Right block)';
    await expect.poll(() => outline(page)).toBe(dissolved);
    await page.waitForTimeout(600);

    await page.keyboard.press('Control+z');
    await expect.poll(() => outline(page)).toBe(columns);
    await page.keyboard.press('Control+z');
    await expect.poll(() => outline(page)).toBe(start);
    await page.keyboard.press('Control+Shift+z');
    await expect.poll(() => outline(page)).toBe(columns);
    await page.keyboard.press('Control+Shift+z');
    await expect.poll(() => outline(page)).toBe(dissolved);
    expect(errors).toEqual([]);
    await context.close();
  });

  it('keeps Mod-/ for the block menu and leaves Mod-Shift-/ to the page', async () => {
    const { page, context, errors } = await openEditorPage(env, 'slashkeys001');
    await page.keyboard.type('Note');
    await page.keyboard.press('Control+Shift+Slash');
    // The desktop window's engine names the key "/" with the shift held, not "?".
    await page.evaluate(() =>
      document.activeElement!.dispatchEvent(new KeyboardEvent('keydown', { key: '/', code: 'Slash', ctrlKey: true, shiftKey: true, bubbles: true, cancelable: true })),
    );
    await page.waitForTimeout(200);
    const menu = page.getByRole('menu', { name: 'Block actions' });
    expect(await menu.count()).toBe(0);
    await page.keyboard.press('Control+Slash');
    await menu.waitFor();
    expect(errors).toEqual([]);
    await context.close();
  });

  it('puts the caret at the end of the last block when the empty space below it is clicked', async () => {
    const { page, context, errors } = await openEditorPage(env, 'clickbelow01');
    await page.keyboard.type('First');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Last line');
    await page.keyboard.press('ArrowUp');
    // The space the editor keeps under its last block.
    const last = (await page.locator('.block-editor > p').last().boundingBox())!;
    await page.mouse.click(last.x + last.width / 2, last.y + last.height + 100);
    await page.keyboard.type(' typed');
    expect(await outline(page)).toBe('paragraph(First) paragraph(Last line typed)');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('builds a page of every text block kind, moves blocks and fills columns from the keyboard alone, then undoes to the start and redoes to the end', async () => {
    const { page, context, errors } = await openEditorPage(env, 'walkthrough1');
    const warnings: string[] = [];
    page.on('console', (message) => {
      if (message.type() === 'warning' && message.text().includes('TextSelection')) warnings.push(message.text());
    });
    const k = page.keyboard;
    const line = async (text: string, enters = 1) => {
      await k.type(text);
      for (let i = 0; i < enters; i += 1) await k.press('Enter');
    };
    await line('# One');
    await line('## Two');
    await line('### Three');
    await line('Plain text');
    await line('- bullet', 2);
    await line('1. number', 2);
    await line('[] task', 2);
    await line('> toggle');
    await line('inside', 2);
    await line('```js');
    await line('let a = 1', 3);
    await k.type('/callout');
    await k.press('Enter');
    await k.type('noted');
    await k.press('ArrowDown');
    await k.type('/2 columns');
    await k.press('Enter');
    await k.type('left');
    await k.press('ArrowDown');
    await k.type('right');
    await k.press('Control+End');
    await k.type('" quoted');
    // "Plain text" goes up past the three headings.
    await page.locator('.block-editor > p', { hasText: 'Plain text' }).click();
    for (let i = 0; i < 3; i += 1) await k.press('Control+Shift+ArrowUp');
    const built = await outline(page);
    expect(built).toBe(
      'paragraph(Plain text) heading(One) heading(Two) heading(Three) bulletList(listItem(paragraph(bullet))) ' +
        'orderedList(listItem(paragraph(number))) taskList(taskItem(paragraph(task))) details(detailsSummary(toggle) detailsContent(paragraph(inside))) ' +
        'codeBlock(let a = 1) callout(paragraph(noted)) columnList(column(paragraph(left)) column(paragraph(right))) blockquote(paragraph(quoted)) paragraph()',
    );
    const json = () => page.evaluate(() => JSON.stringify((window as unknown as { __editor: { getJSON(): unknown } }).__editor.getJSON()));
    const end = await json();
    for (let i = 0; i < 200 && (await outline(page)) !== 'paragraph()'; i += 1) await k.press('Control+z');
    expect(await outline(page)).toBe('paragraph()');
    for (let i = 0; i < 200 && (await json()) !== end; i += 1) await k.press('Control+Shift+z');
    expect(await json()).toBe(end);
    expect(errors).toEqual([]);
    expect(warnings).toEqual([]);
    await context.close();
  });
});
