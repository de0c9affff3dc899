import { afterAll, describe, expect, it } from 'vitest';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

describe('the debug hook', () => {
  it('runs a view of a database made through the controller, in the real app', async () => {
    const { page, errors } = await openApp('?debug');
    await page.waitForFunction(() => typeof (window as unknown as { __app?: unknown }).__app === 'object');
    const result = await page.evaluate(() => {
      // The page sees the app's own objects; their shapes are the database store's.
      const w = window as unknown as {
        __app: { dbs: { create(o: object): { id: string; views: { id: string }[] }; addRow(id: string, o: object): string; database(id: string): unknown; rows(id: string): unknown[]; view(db: string, v: string): unknown; computer(): unknown; updateView(db: string, v: string, p: object): void } };
        __runView: (...args: unknown[]) => { rows: { title: string }[]; groups: unknown };
      };
      const dbs = w.__app.dbs;
      const db = dbs.create({ parentId: null, inline: false, name: 'Reading list', blankRows: 0 });
      for (const title of ['Dune', 'Anathem', 'Emma']) dbs.addRow(db.id, { title });
      const viewId = db.views[0]!.id;
      dbs.updateView(db.id, viewId, { sorts: [{ propertyId: 'title', direction: 'asc' }] });
      const run = w.__runView(dbs.database(db.id), dbs.view(db.id, viewId), dbs.rows(db.id), dbs.computer(), { search: 'a' });
      return { titles: run.rows.map((r) => r.title), groups: run.groups };
    });
    expect(result).toEqual({ titles: ['Anathem', 'Emma'], groups: null });
    expect(errors).toEqual([]);
  });
});
