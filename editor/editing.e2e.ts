import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { editorHarnessForFile, openEditorPage, outline } from '../tests/e2e/editorHarness';
import { blockMenu } from '../tests/e2e/pageSteps';

const env = editorHarnessForFile();
const open = (name: string, query = '') => openEditorPage(env, name, query);

/** Double-clicks a word of the first paragraph, as a reader selecting it would. */
async function selectWord(page: Page, word: string): Promise<void> {
  const box = await page.evaluate((wanted) => {
    const paragraph = document.querySelector('.block-editor > p')!;
    const walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const at = node.textContent!.indexOf(wanted);
      if (at < 0) continue;
      const range = document.createRange();
      range.setStart(node, at);
      range.setEnd(node, at + wanted.length);
      const rect = range.getBoundingClientRect();
      return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
    }
    throw new Error(`no ${wanted}`);
  }, word);
  await page.mouse.dblclick(box.x, box.y);
}

const slashRows = (page: Page) => page.locator('[aria-label="Insert block"] [role="option"] .slash-label').allTextContents();

describe('editing in Chromium', () => {
  it('opens the slash menu at the start of a block or after a space, ranks a query and inserts with Enter', async () => {
    const { page, context, errors } = await open('slash0000001');
    await page.keyboard.type('/');
    const menu = page.locator('[role="listbox"][aria-label="Insert block"]');
    await menu.waitFor();
    expect(await page.locator('.slash-group').allTextContents()).toEqual(['Basic blocks', 'Media', 'Embeds', 'Advanced blocks', 'Inline']);
    await page.screenshot({ path: 'test-results/slash-menu.png' });
    await page.keyboard.type('he');
    expect((await slashRows(page)).slice(0, 6)).toEqual(['Heading 1', 'Heading 2', 'Heading 3', 'Toggle heading 1', 'Toggle heading 2', 'Toggle heading 3']);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await expect.poll(() => menu.count()).toBe(0);
    await page.keyboard.type('Chapter');
    await expect.poll(() => outline(page)).toBe('heading(Chapter) paragraph()');
    expect(await page.locator('.block-editor h2').textContent()).toBe('Chapter');
    await page.keyboard.press('Enter');
    await page.keyboard.type('a/');
    await page.waitForTimeout(100);
    expect(await menu.count()).toBe(0);
    await page.keyboard.type(' /qqqzzz');
    await expect.poll(() => page.locator('.slash-empty').textContent()).toBe('No results');
    await page.keyboard.press('Escape');
    await expect.poll(() => menu.count()).toBe(0);
    await page.keyboard.press('Enter');
    await page.keyboard.type('``` ');
    await page.keyboard.type('/');
    await page.waitForTimeout(100);
    expect(await menu.count()).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });

  it('builds a page with the keyboard alone: slash menu, typing rules, turn into, move and duplicate', async () => {
    const { page, context, errors } = await open('keyboard0001');
    const k = page.keyboard;
    await k.type('/h1');
    await k.press('Enter');
    await k.type('Groceries');
    await k.press('Enter');
    await k.type('- milk');
    await k.press('Enter');
    await k.type('eggs');
    await k.press('Enter');
    await k.press('Enter');
    await k.type('[] call the shop');
    await k.press('Enter');
    await k.press('Enter');
    await k.type('1. one');
    await k.press('Enter');
    await k.type('two');
    await k.press('Enter');
    await k.press('Enter');
    await k.type('3. three');
    await k.press('Enter');
    await k.press('Enter');
    await k.type('Later');
    await k.press('Control+Alt+2');
    await expect.poll(() => outline(page)).toBe(
      'heading(Groceries) bulletList(listItem(paragraph(milk)) listItem(paragraph(eggs))) taskList(taskItem(paragraph(call the shop))) ' +
        'orderedList(listItem(paragraph(one)) listItem(paragraph(two)) listItem(paragraph(three))) heading(Later) paragraph()',
    );
    // Up past the numbered list, then a copy below it.
    await k.press('Control+Shift+ArrowUp');
    await k.press('Control+d');
    await k.press('Control+End');
    await k.type('> ');
    await k.type('Notes');
    await expect.poll(() => outline(page)).toBe(
      'heading(Groceries) bulletList(listItem(paragraph(milk)) listItem(paragraph(eggs))) taskList(taskItem(paragraph(call the shop))) ' +
        'heading(Later) heading(Later) orderedList(listItem(paragraph(one)) listItem(paragraph(two)) listItem(paragraph(three))) ' +
        'details(detailsSummary(Notes) detailsContent(paragraph())) paragraph()',
    );
    // Inside a list, moving swaps items rather than whole lists.
    await page.click('.block-editor li >> text=eggs');
    await k.press('Control+Shift+ArrowUp');
    await expect.poll(() => outline(page)).toContain('bulletList(listItem(paragraph(eggs)) listItem(paragraph(milk)))');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('pastes Markdown with a table and a task list as blocks', async () => {
    const { page, context, errors } = await open('paste0000001');
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', '## Plan\n\n| Day | Task |\n|---|---|\n| Mon | Shop |\n\n- [ ] buy bread\n- [x] call Sam\n');
      document.querySelector('.block-editor')!.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    await expect.poll(() => outline(page)).toBe(
      'heading(Plan) table(tableRow(tableHeader(paragraph(Day)) tableHeader(paragraph(Task))) tableRow(tableCell(paragraph(Mon)) tableCell(paragraph(Shop)))) ' +
        'taskList(taskItem(paragraph(buy bread)) taskItem(paragraph(call Sam))) paragraph()',
    );
    expect(await page.locator('.block-editor li[data-checked="true"] p').textContent()).toBe('call Sam');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('reads pasted Markdown as its HTML reads, and highlights the code of a long paste where it is on screen', async () => {
    const { page, context, errors } = await open('paste0000003');
    const samples = [
      readFileSync(new URL('./paste/fixtures/varied.md', import.meta.url), 'utf8'),
      'a &#13; b &#0; c &#x1F600; &amp;amp; &lt;tag&gt; &AMP; &copy2024 &notit; x\u00a0 y',
      'a  \n&#32;b **c**\\\n&#32;d\n\n- [ ] &nbsp;task\n- [x] **bold**\n\n- a\n  ```\n  code\n  ```\n  after code',
    ];
    for (const markdown of samples) {
      const readings = await page.evaluate((md) => (window as unknown as { __pasteReadings: (md: string) => { direct: string; throughHtml: string } }).__pasteReadings(md), markdown);
      expect(JSON.parse(readings.direct)).toEqual(JSON.parse(readings.throughHtml));
    }

    const code = Array.from({ length: 20 }, (_, line) => `let value${line} = ${line};`).join('\n');
    const long = Array.from({ length: 120 }, (_, i) => `## Part ${i}\n\n\`\`\`js\n${code}\n\`\`\`\n`).join('\n');
    await page.evaluate((markdown) => {
      const data = new DataTransfer();
      data.setData('text/plain', markdown);
      document.querySelector('.block-editor')!.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, long);
    // Code blocks on screen, and how many of them are highlighted.
    const onScreen = () =>
      page.evaluate(() => {
        const blocks = [...document.querySelectorAll('.block-editor .code-block')].filter((block) => {
          const box = block.getBoundingClientRect();
          return box.bottom > 0 && box.top < innerHeight;
        });
        return [blocks.length, blocks.filter((block) => block.querySelector('.hljs-keyword')).length];
      });
    await expect.poll(async () => (await onScreen())[1]).toBeGreaterThan(0);
    expect((await onScreen())[0]).toBe((await onScreen())[1]);
    // The top of the paste is past the first step's worth of code: it is highlighted once scrolled to.
    await page.evaluate(() => window.scrollTo(0, 0));
    await expect.poll(async () => (await onScreen())[1]).toBeGreaterThan(0);
    expect((await onScreen())[0]).toBe((await onScreen())[1]);
    expect(errors).toEqual([]);
    await context.close();
  });

  it('pastes HTML without fetching the images it drops', async () => {
    const { page, context, errors } = await open('paste0000002');
    const fetched: string[] = [];
    page.on('request', (request) => {
      if (request.url().includes('pasted-probe')) fetched.push(request.url());
    });
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/html', '<p>Caption <img src="/pasted-probe.png"> here</p>');
      data.setData('text/plain', 'Caption here');
      document.querySelector('.block-editor')!.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    await expect.poll(() => outline(page)).toBe('paragraph(Caption here)');
    await page.waitForTimeout(300);
    expect(fetched).toEqual([]);
    expect(errors).toEqual([]);
    await context.close();
  });

  it('makes columns by dropping a block on another’s right edge and dissolves them when it is dragged back', async () => {
    const { page, context, errors } = await open('columns00001');
    await page.keyboard.type('Left block');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Right block');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Below');
    const left = page.locator('.block-editor > p', { hasText: 'Left block' });
    const right = page.locator('.block-editor > p', { hasText: 'Right block' });
    await right.hover();
    const grip = page.getByRole('button', { name: 'Drag to move · Click to open menu' });
    const gripBox = (await grip.boundingBox())!;
    const leftBox = (await left.boundingBox())!;
    await page.mouse.move(gripBox.x + gripBox.width / 2, gripBox.y + gripBox.height / 2);
    await page.mouse.down();
    await page.mouse.move(leftBox.x + leftBox.width - 30, leftBox.y + leftBox.height / 2, { steps: 8 });
    await expect.poll(() => page.locator('.block-editor .drop-right').count()).toBe(1);
    await page.screenshot({ path: 'test-results/column-drop.png' });
    await page.mouse.up();
    await expect.poll(() => outline(page)).toBe('columnList(column(paragraph(Left block)) column(paragraph(Right block))) paragraph(Below)');
    expect(await page.locator('.block-editor .drop-right').count()).toBe(0);

    // A column's block has a grip of its own; drag it below the group.
    await page.locator('.block-editor .column p', { hasText: 'Right block' }).hover();
    const columnGrip = (await grip.boundingBox())!;
    const below = (await page.locator('.block-editor > p', { hasText: 'Below' }).boundingBox())!;
    await page.mouse.move(columnGrip.x + columnGrip.width / 2, columnGrip.y + columnGrip.height / 2);
    await page.mouse.down();
    await page.mouse.move(below.x + 40, below.y + below.height - 2, { steps: 8 });
    await page.mouse.up();
    await expect.poll(() => outline(page)).toBe('paragraph(Left block) paragraph(Below) paragraph(Right block)');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('hands the focus back to the text after a block menu opened with Mod-/ is used', async () => {
    const { page, context, errors } = await open('blockmenu002');
    await page.keyboard.type('Note');
    await page.keyboard.press('Control+/');
    await blockMenu(page);
    await page.keyboard.type('colour');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.block-editor > p[data-blockcolor="gray"]').count()).toBe(1);
    await page.keyboard.type(' to self');
    await page.keyboard.press('Control+/');
    await blockMenu(page);
    await page.keyboard.press('Escape');
    await page.keyboard.type('!');
    await expect.poll(() => outline(page)).toBe('paragraph(Note to self!)');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('undoes with the editor’s own history when Ctrl+Z is pressed with the focus elsewhere', async () => {
    const { page, context, errors } = await open('nativeundo01');
    await page.keyboard.type('Typed words');
    await page.evaluate(() => (document.activeElement as HTMLElement).blur());
    await page.keyboard.press('Control+z');
    await expect.poll(() => outline(page)).toBe('paragraph()');
    await page.click('.block-editor');
    await page.keyboard.press('Control+Shift+z');
    await expect.poll(() => outline(page)).toBe('paragraph(Typed words)');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('duplicates and moves a whole block range with Mod-d and Mod-Shift-↑', async () => {
    const { page, context, errors } = await open('blockrange01');
    for (const text of ['One', 'Two', 'Three']) {
      await page.keyboard.type(text);
      await page.keyboard.press('Enter');
    }
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Shift+ArrowUp');
    // Moved as one, up to the top and no further, where the range stays selected.
    for (let i = 0; i < 3; i += 1) await page.keyboard.press('Control+Shift+ArrowUp');
    await expect.poll(() => outline(page)).toBe('paragraph(Two) paragraph(Three) paragraph(One)');
    await page.keyboard.press('Control+d');
    await expect.poll(() => outline(page)).toBe('paragraph(Two) paragraph(Three) paragraph(Two) paragraph(Three) paragraph(One)');
    expect(errors).toEqual([]);
    await context.close();
  });

  it('opens the block menu from the grip and with Mod-/, and reports a failed move without deleting', async () => {
    const { page, context, errors } = await open('blockmenu001');
    await page.keyboard.type('First');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Second');
    await page.locator('.block-editor > p', { hasText: 'First' }).hover();
    await page.getByRole('button', { name: 'Drag to move · Click to open menu' }).click();
    const menu = await blockMenu(page);
    await page.screenshot({ path: 'test-results/block-menu.png' });
    expect(await menu.getByRole('menuitem').allTextContents()).toEqual(['Turn into', 'Color', 'Copy link to block', 'DuplicateCtrl+D', 'Move to', 'DeleteDel']);
    await page.keyboard.type('colour');
    expect(await menu.getByRole('menuitem').allTextContents()).toEqual(['Color']);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.block-editor > p[data-blockcolor="gray"]').count()).toBe(1);

    await page.click('.block-editor >> text=Second');
    await page.keyboard.press('Control+/');
    await blockMenu(page);
    await page.keyboard.type('move');
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Move to' }).waitFor();
    await page.keyboard.type('Lock');
    await page.keyboard.press('Enter');
    const notices = () => page.evaluate(() => (window as unknown as { __host: { notices: string[] } }).__host.notices);
    await expect.poll(notices).toEqual(["Couldn't move: The page is locked"]);
    expect(await outline(page)).toContain('paragraph(Second)');

    await page.click('.block-editor >> text=Second');
    await page.keyboard.press('Control+/');
    await blockMenu(page);
    await page.keyboard.type('move');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Plans');
    await page.keyboard.press('Enter');
    await expect.poll(notices).toEqual(["Couldn't move: The page is locked", 'Moved to Plans']);
    expect(await outline(page)).not.toContain('Second');

    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.click('.block-editor >> text=First');
    await page.keyboard.press('Control+/');
    await blockMenu(page);
    await page.keyboard.type('copy link');
    await page.keyboard.press('Enter');
    await expect.poll(notices).toContain('Link copied');
    expect(await page.evaluate(() => navigator.clipboard.readText())).toMatch(/#\/page\/blockmenu001\?block=[A-Za-z0-9_-]{10}$/);
    expect(errors).toEqual([]);
    await context.close();
  });

  it('shows the formatting toolbar over a selection: marks, a link with Mod-K and the last used colour', async () => {
    const { page, context, errors } = await open('toolbar00001');
    await page.keyboard.type('Make this word bold and that one red');
    await selectWord(page, 'word');
    const toolbar = page.getByRole('toolbar', { name: 'Formatting' });
    await toolbar.waitFor();
    await page.screenshot({ path: 'test-results/formatting-toolbar.png' });
    await toolbar.getByRole('button', { name: 'Bold' }).click();
    expect(await page.locator('.block-editor strong').textContent()).toBe('word');
    await page.keyboard.press('Control+k');
    await page.getByPlaceholder('Paste link…').fill('example.com');
    await page.keyboard.press('Enter');
    expect(await page.locator('.block-editor a').getAttribute('href')).toBe('https://example.com');

    await selectWord(page, 'red');
    await toolbar.getByRole('button', { name: 'Color' }).click();
    await toolbar.getByRole('menuitem', { name: 'Red text' }).click();
    expect(await page.locator('.block-editor span[data-color="red"]').textContent()).toBe('red');
    await selectWord(page, 'Make');
    await page.keyboard.press('Control+Shift+h');
    expect(await page.locator('.block-editor span[data-color="red"]').allTextContents()).toEqual(['Make', 'red']);
    expect(errors).toEqual([]);
    await context.close();
  });

  it('edits a block equation with a live preview and adds a table row from the table toolbar', async () => {
    const { page, context, errors } = await open('mathtable001');
    await page.keyboard.type('/equation');
    await page.keyboard.press('Enter');
    const dialog = page.getByRole('dialog', { name: 'Edit equation' });
    await dialog.waitFor();
    await page.keyboard.type('\\frac{1');
    await expect.poll(() => dialog.locator('.equation-preview.is-error').count()).toBe(1);
    expect(await dialog.locator('.equation-preview').textContent()).not.toContain('KaTeX parse error');
    await page.keyboard.press('Control+a');
    await page.keyboard.type('E = mc^2');
    await expect.poll(() => dialog.locator('.equation-preview .katex').count()).toBe(1);
    await page.keyboard.press('Enter');
    await expect.poll(() => dialog.count()).toBe(0);
    await expect.poll(() => outline(page)).toMatch(/^blockMath\(\) /);
    await expect.poll(() => page.locator('.block-editor .katex').count()).toBe(1);

    await page.locator('.block-editor > p').last().click();
    await page.keyboard.type('/table');
    await page.keyboard.press('Enter');
    const toolbar = page.getByRole('toolbar', { name: 'Table' });
    await toolbar.waitFor();
    await page.screenshot({ path: 'test-results/table-toolbar.png' });
    // The placeholder in the empty cell with the cursor leaves the columns even.
    const widths = await page.locator('.block-editor table th').evaluateAll((cells) => cells.map((cell) => Math.round(cell.getBoundingClientRect().width)));
    expect(new Set(widths).size).toBe(1);
    await toolbar.getByRole('button', { name: 'Add row below' }).click();
    expect(await page.locator('.block-editor table tr').count()).toBe(4);
    expect(await page.locator('.block-editor table tr').first().locator('th').count()).toBe(3);
    expect(errors).toEqual([]);
    await context.close();
  });

  it('draws the slash menu and the block menu in the dark theme', async () => {
    const { page, context, errors } = await open('darkmenus001', '&theme=dark');
    await page.keyboard.type('A line to colour');
    await page.keyboard.press('Enter');
    await page.keyboard.type('/');
    await page.locator('[role="listbox"][aria-label="Insert block"]').waitFor();
    await page.screenshot({ path: 'test-results/slash-menu-dark.png' });
    await page.keyboard.press('Escape');
    await page.click('.block-editor >> text=A line to colour');
    await page.keyboard.press('Control+/');
    await blockMenu(page);
    await page.keyboard.type('color');
    await page.keyboard.press('ArrowRight');
    await page.screenshot({ path: 'test-results/block-menu-dark.png' });
    expect(await page.getByRole('menu', { name: 'Color' }).getByRole('menuitem').count()).toBe(20);
    expect(errors).toEqual([]);
    await context.close();
  });
});
