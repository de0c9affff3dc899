import { afterAll, describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { closeBrowser, openApp } from '../../tests/e2e/harness';

afterAll(closeBrowser);

interface Db {
  readonly id: string;
  readonly hostPageId: string;
  readonly properties: readonly { id: string; name: string; type: string; options?: { id: string; name: string }[] }[];
  readonly views: readonly { id: string; type: string }[];
}
interface DebugDbs {
  create(o: object): Db;
  database(id: string): Db;
  addRow(id: string, o: object): string;
  addView(db: string, set: string, layout: string): { id: string };
  addProperty(db: string, o: object): { id: string };
  setValue(row: string, prop: string, value: unknown): void;
  row(id: string): { values: Record<string, unknown> } | undefined;
}
type Debug = { __app: { dbs: DebugDbs } };

/** Makes a full-page task database (a board by status, a due date, a number) with rows, and opens it. */
async function openTasks(page: Page, rows: readonly (readonly [string, string, string | null, number])[]) {
  await page.waitForFunction(() => typeof (window as unknown as { __app?: unknown }).__app === 'object');
  const made = await page.evaluate((list) => {
    const dbs = (window as unknown as Debug).__app.dbs;
    const db = dbs.create({ parentId: null, inline: false, name: 'Tasks', view: 'board', blankRows: 0 });
    const status = dbs.database(db.id).properties.find((p) => p.type === 'status')!;
    const due = dbs.addProperty(db.id, { type: 'date', name: 'Due' });
    const points = dbs.addProperty(db.id, { type: 'number', name: 'Points' });
    const ids: Record<string, string> = {};
    for (const [title, state, date, n] of list) {
      const option = dbs.database(db.id).properties.find((p) => p.id === status.id)!.options!.find((o) => o.name === state)!;
      const values: Record<string, unknown> = { [status.id]: option.id, [points.id]: n };
      if (date) values[due.id] = date.includes('/') ? { start: date.split('/')[0], end: date.split('/')[1] } : { start: date };
      ids[title] = dbs.addRow(db.id, { title, values });
    }
    (dbs as unknown as { updateView(a: string, b: string, c: object): void }).updateView(db.id, db.views[0]!.id, { visible: [due.id, points.id] });
    return { id: db.id, hostPageId: db.hostPageId, status: status.id, due: due.id, points: points.id, ids };
  }, rows);
  await page.evaluate((id) => (window.location.hash = `#/page/${id}`), made.hostPageId);
  await page.locator('.database-frame').waitFor();
  return made;
}

/**
 * Drags with the mouse from one element to a point near the top left of another. Unlike
 * `dragTo` it never scrolls on the way, which would cancel the drag Chromium was starting.
 */
async function drag(page: Page, from: Locator, to: Locator, at = { x: 24, y: 24 }): Promise<void> {
  const a = (await from.boundingBox())!;
  const b = (await to.boundingBox())!;
  await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2);
  await page.mouse.down();
  await page.mouse.move(b.x + at.x, b.y + at.y, { steps: 8 });
  await page.mouse.up();
}

/** Both themes, one screenshot each. */
async function screenshots(page: Page, name: string): Promise<void> {
  for (const theme of ['light', 'dark']) {
    await page.evaluate((value) => (document.documentElement.dataset.theme = value), theme);
    await page.screenshot({ path: `test-results/${name}-${theme}.png` });
  }
  await page.evaluate(() => (document.documentElement.dataset.theme = 'light'));
}

const TASKS = [
  ['Write the brief', 'Not started', '2026-03-09', 3],
  ['Plan the launch', 'In progress', '2026-03-30/2026-04-02', 5],
  ['Call the printer', 'In progress', '2026-03-18', 1],
  ['Send invoices', 'Done', null, 2],
] as const;

describe('the board, list, gallery, calendar, timeline and chart layouts', () => {
  it('moves a card to "Done" on a status board, and it is still there after a reload', async () => {
    const { page, errors } = await openApp('?debug', { clock: new Date(2026, 2, 20, 10, 0) });
    const db = await openTasks(page, TASKS);
    const column = (name: string) => page.locator(`section.db-board-column[aria-label="${name}"]`);
    await expect(column('Done').locator('.db-card').count()).resolves.toBe(1);
    await screenshots(page, 'db-board');
    await drag(page, column('In progress').locator('.db-card', { hasText: 'Call the printer' }), column('Done').locator('.db-new-row'));
    await expect.poll(() => column('Done').locator('.db-row-name').allTextContents()).toEqual(['Send invoices', 'Call the printer']);
    await page.reload();
    await page.locator('.database-frame').waitFor();
    await expect.poll(() => column('Done').locator('.db-row-name').allTextContents()).toEqual(['Send invoices', 'Call the printer']);
    const status = await page.evaluate(({ row, prop }) => (window as unknown as Debug).__app.dbs.row(row)?.values[prop], { row: db.ids['Call the printer']!, prop: db.status });
    const done = await page.evaluate(({ id, prop }) => (window as unknown as Debug).__app.dbs.database(id).properties.find((p) => p.id === prop)!.options!.find((o) => o.name === 'Done')!.id, { id: db.id, prop: db.status });
    expect(status).toBe(done);
    expect(errors).toEqual([]);
  });

  it('drags a calendar entry into the next month, keeps list, gallery and timeline drawn, and redraws a chart when a value changes', async () => {
    const { page, errors } = await openApp('?debug', { clock: new Date(2026, 2, 20, 10, 0) });
    const db = await openTasks(page, TASKS);
    const frame = page.locator('.database-frame');
    const addView = async (layout: string) => {
      await page.evaluate(({ id, layout }) => (window as unknown as Debug).__app.dbs.addView(id, 'main', layout), { id: db.id, layout });
      await frame.getByRole('tab').last().click();
    };

    await addView('list');
    await expect(frame.locator('.db-list-line').count()).resolves.toBe(4);
    await screenshots(page, 'db-list');
    await addView('gallery');
    await expect(frame.locator('.db-gallery .db-card').count()).resolves.toBe(4);
    // Covers as previews: a gradient, a colour, and empty areas kept for the others.
    await page.evaluate(({ id, rows }) => {
      const app = (window as unknown as { __app: { store: { updatePage(id: string, patch: object, o: object): void }; dbs: { updateView(a: string, b: string, c: object): void; database(id: string): Db } } }).__app;
      app.dbs.updateView(id, app.dbs.database(id).views.at(-1)!.id, { cardPreview: 'cover' });
      app.store.updatePage(rows[0]!, { cover: 'gradient:3' }, { touch: false });
      app.store.updatePage(rows[1]!, { cover: 'color:purple' }, { touch: false });
    }, { id: db.id, rows: [db.ids['Write the brief']!, db.ids['Plan the launch']!] });
    await expect.poll(() => frame.locator('.db-gallery .db-card-preview').count()).toBe(4);
    await expect(frame.locator('.db-card-preview.cover-gradient-3').evaluate((el) => getComputedStyle(el).backgroundImage)).resolves.toContain('linear-gradient');
    await screenshots(page, 'db-gallery');

    await addView('calendar');
    await page.evaluate(({ id, due }) => {
      const dbs = (window as unknown as Debug).__app.dbs;
      const view = dbs.database(id).views.at(-1)!;
      (dbs as unknown as { updateView(a: string, b: string, c: object): void }).updateView(id, view.id, { dateProperty: due });
    }, { id: db.id, due: db.due });
    const day = (date: string) => frame.locator(`[data-day="${date}"]`);
    await expect(frame.locator('.db-calendar-title').textContent()).resolves.toBe('March 2026');
    await screenshots(page, 'db-calendar');
    await day('2026-04-02').scrollIntoViewIfNeeded();
    await drag(page, day('2026-03-31').locator('.db-calendar-entry'), day('2026-04-02'), { x: 40, y: 70 });
    await expect.poll(() => page.evaluate(({ row, prop }) => (window as unknown as Debug).__app.dbs.row(row)?.values[prop], { row: db.ids['Plan the launch']!, prop: db.due })).toEqual({ start: '2026-04-01', end: '2026-04-04' });
    await frame.getByRole('button', { name: 'Next month' }).click();
    await expect(day('2026-04-04').locator('.db-calendar-entry').textContent()).resolves.toBe('Plan the launch');

    await addView('timeline');
    await page.evaluate(({ id, due }) => {
      const dbs = (window as unknown as Debug).__app.dbs;
      const view = dbs.database(id).views.at(-1)!;
      (dbs as unknown as { updateView(a: string, b: string, c: object): void }).updateView(id, view.id, { dateProperty: due, showTable: true });
    }, { id: db.id, due: db.due });
    await expect(frame.locator('.db-timeline-bar').count()).resolves.toBe(3);
    await expect(frame.getByText('Send invoices · no date').count()).resolves.toBe(1);
    await screenshots(page, 'db-timeline');

    await addView('chart');
    const bars = () => frame.locator('.db-chart-bars rect').evaluateAll((rects) => rects.map((r) => r.getAttribute('aria-label')));
    await expect.poll(bars).toEqual(['Not started: 1', 'In progress: 2', 'Done: 1']);
    await screenshots(page, 'db-chart');
    await page.evaluate(({ row, prop, id }) => {
      const dbs = (window as unknown as Debug).__app.dbs;
      const done = dbs.database(id).properties.find((p) => p.id === prop)!.options!.find((o) => o.name === 'Done')!.id;
      dbs.setValue(row, prop, done);
    }, { row: db.ids['Write the brief']!, prop: db.status, id: db.id });
    await expect.poll(bars).toEqual(['In progress: 2', 'Done: 2']);
    await frame.getByRole('button', { name: 'View settings' }).click();
    await page.getByLabel('Chart type').selectOption('donut');
    await page.getByLabel('Value').selectOption({ label: 'Sum of Points' });
    await expect.poll(() => frame.locator('.db-chart-slice').evaluateAll((paths) => paths.map((p) => p.getAttribute('aria-label')))).toEqual(['In progress: 6', 'Done: 5']);
    await expect(frame.locator('.db-chart-centre').textContent()).resolves.toBe('11');
    await screenshots(page, 'db-chart-donut');
    expect(errors).toEqual([]);
  });

  it('moves a card on a board inside a page without the editor taking the drop', async () => {
    const { page, errors } = await openApp('?debug');
    await page.waitForFunction(() => typeof (window as unknown as { __app?: unknown }).__app === 'object');
    const pageId = await page.evaluate(() => (window as unknown as { __app: { createPage(parent: string | null, title: string): string } }).__app.createPage(null, 'Plan'));
    await page.evaluate((id) => (window.location.hash = `#/page/${id}`), pageId);
    await page.locator('.tiptap').first().click();
    await page.keyboard.type('/board');
    await page.getByRole('option', { name: /Board/ }).first().click();
    const frame = page.locator('.database-block .database-frame');
    await frame.locator('.db-board').waitFor();
    const db = await page.evaluate(() => {
      const dbs = (window as unknown as Debug).__app.dbs as DebugDbs & { databases(): Db[] };
      const made = dbs.databases().find((d) => d.views.some((v) => v.type === 'board'))!;
      const status = made.properties.find((p) => p.type === 'status')!;
      const id = dbs.addRow(made.id, { title: 'Inline card' });
      return { id: made.id, row: id, status: status.id, done: status.options!.find((o) => o.name === 'Done')!.id };
    });
    const column = (name: string) => frame.locator(`section.db-board-column[aria-label="${name}"]`);
    await drag(page, frame.locator('.db-card', { hasText: 'Inline card' }), column('Done').locator('.db-board-heading'), { x: 20, y: 40 });
    await expect.poll(() => page.evaluate(({ row, prop }) => (window as unknown as Debug).__app.dbs.row(row)?.values[prop], { row: db.row, prop: db.status })).toBe(db.done);
    // The page's own text took nothing from the drop: no link to the row was written into it.
    await expect(page.locator('.tiptap').first().evaluate((el) => el.textContent ?? '')).resolves.not.toContain('#/page/');
    await screenshots(page, 'db-board-inline');
    expect(errors).toEqual([]);
  });
});
