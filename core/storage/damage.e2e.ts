import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';
import { clickBody, openNewPage } from '../../tests/e2e/pageSteps';

afterAll(closeBrowser);

/** Runs in the page: the keys and bytes of one document's records in the app's database. */
function records(page: Page, doc: string): Promise<[number, number[]][]> {
  return page.evaluate(
    (name) =>
      new Promise<[number, number[]][]>((resolve, reject) => {
        const open = indexedDB.open('workspace');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const index = open.result.transaction('updates').objectStore('updates').index('doc');
          const keys = index.getAllKeys(name);
          const values = index.getAll(name);
          values.onsuccess = () => {
            resolve((keys.result as number[]).map((key, i) => [key, Array.from(values.result[i].update as Uint8Array)]));
            open.result.close();
          };
        };
      }),
    doc,
  );
}

describe('a damaged page log', () => {
  it('reports how much could not be loaded, shows the rest and keeps the damaged record', async () => {
    const { page, context, errors } = await openApp('#/home');
    const name = `page:${(await openNewPage(page)).slice('#/page/'.length)}`;
    const body = page.locator('.block-editor');
    await clickBody(page);
    // Slower than the write interval, so each letter gets a record of its own.
    await page.keyboard.type('abcdefghij', { delay: 150 });
    // The last letters' records may still be on their way to the database.
    await expect.poll(async () => (await records(page, name)).length).toBeGreaterThan(5);
    const before = await records(page, name);

    // Cut one record in the middle short, as damage on disk would; the later ones build on it.
    const [key, bytes] = before[Math.floor(before.length / 2)]!;
    const damaged = bytes.slice(0, Math.floor(bytes.length / 2));
    await page.evaluate(
      ([key, damaged, name]) =>
        new Promise<void>((resolve, reject) => {
          const open = indexedDB.open('workspace');
          open.onsuccess = () => {
            const tx = open.result.transaction('updates', 'readwrite');
            tx.objectStore('updates').put({ doc: name, update: Uint8Array.from(damaged) }, key);
            tx.oncomplete = () => {
              open.result.close();
              resolve();
            };
            tx.onerror = () => reject(tx.error);
          };
        }),
      [key, damaged, name] as const,
    );

    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    const toast = page.locator('.toast');
    await expect
      .poll(() => toast.allTextContents())
      .toEqual([expect.stringMatching(/^Some saved changes in a page were damaged and skipped\. \d+ later changes? that depends? on them could not be loaded\./)]);
    const shown = (await body.textContent()) ?? '';
    expect(shown.length).toBeLessThan(10);
    expect('abcdefghij'.startsWith(shown)).toBe(true);
    await page.screenshot({ path: 'test-results/damaged-page.png' });
    expect(await records(page, name)).toContainEqual([key, damaged]);
    expect(errors).toEqual([]);
    await context.close();
  });
});
