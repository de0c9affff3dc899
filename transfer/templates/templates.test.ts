import { describe, expect, it, vi } from 'vitest';
import { memoryPersistence, testServices } from '../../tests/helpers';
import { fragmentToBlocks } from '../../core/blocks';
import { AppController } from '../../core/app';
import { BUILT_IN_TEMPLATES, galleryGroups } from './gallery';
import type { TemplateHost } from './builtInTemplate';

async function host(now = new Date(2026, 2, 4, 9).getTime()): Promise<{ app: AppController; host: TemplateHost }> {
  const services = testServices();
  vi.spyOn(services.history, 'saveVersion').mockResolvedValue(null);
  const app = await AppController.open(services, memoryPersistence());
  return { app, host: { store: app.store, dbs: app.dbs, registry: app.registry, createPage: app.createPage.bind(app), locale: 'en-US', now } };
}

const template = (id: string) => BUILT_IN_TEMPLATES.find((entry) => entry.id === id)!;

describe('built-in templates', () => {
  it('lists categories in order of first appearance', () => {
    const groups = galleryGroups(BUILT_IN_TEMPLATES);
    expect(new Set(groups.map((group) => group.category)).size).toBe(groups.length);
    expect(groups.flatMap((group) => group.templates)).toHaveLength(BUILT_IN_TEMPLATES.length);
  });

  it('builds the team wiki: a home with four linked sections, its mention pointing at the first', async () => {
    const { app, host: h } = await host();
    const parent = app.createPage(null, 'Team');
    const home = await template('wiki').build(h, parent);
    const sections = app.store.children(home);
    expect(app.store.getPage(home)).toMatchObject({ title: 'Team wiki', icon: '📚', parentId: parent });
    expect(sections.map((page) => `${page.icon} ${page.title}`)).toEqual(['👋 Getting started', '🧭 How we work', '🔑 Tools & access', '❓ FAQ']);
    const blocks = await app.registry.with(`page:${home}`, (doc) => fragmentToBlocks(doc.getXmlFragment('content')));
    expect(blocks.map((block) => block.type)).toEqual(['callout', 'toc', 'heading', 'pageBlock', 'pageBlock', 'pageBlock', 'pageBlock']);
    expect(JSON.stringify(blocks[0])).toContain(`"id":"${sections[0]!.id}"`);
    expect([...app.store.getPage(home)!.links].sort()).toEqual(sections.map((page) => page.id).sort());
  });

  it('titles the weekly plan by today, the same title when used twice on a day', async () => {
    const { app, host: h } = await host();
    const first = await template('weekly').build(h, null);
    const second = await template('weekly').build(h, null);
    expect(first).not.toBe(second);
    expect([app.store.getPage(first)?.title, app.store.getPage(second)?.title]).toEqual(['Week of March 4', 'Week of March 4']);
    const blocks = await app.registry.with(`page:${first}`, (doc) => fragmentToBlocks(doc.getXmlFragment('content')));
    expect(blocks.map((block) => block.type)).toEqual(['callout', 'taskList', 'horizontalRule', 'columnList', 'horizontalRule', 'heading', 'details', 'details']);
  });

  it.each([
    ['meeting-notes', 'Meetings', ['Name', 'Date', 'Type', 'Attendees'], ['Table', 'Calendar'], ['Weekly planning']],
    ['tasks', 'Tasks', ['Name', 'Status', 'Priority', 'Assignee', 'Due'], ['Board', 'All tasks', 'Calendar', 'My tasks'], ['Write the project brief', 'Design review', 'Plan the launch']],
    ['roadmap', 'Roadmap', ['Name', 'Dates', 'Status', 'Quarter', 'Team'], ['Timeline', 'By quarter', 'Table'], ['New onboarding', 'Mobile app', 'Launch campaign']],
    ['journal', 'Journal', ['Name', 'Date', 'Mood', 'Tags'], ['List', 'Calendar'], ['First entry']],
    ['reading', 'Reading list', ['Name', 'Status', 'Author', 'Type', 'Rating', 'Link'], ['Gallery', 'By status', 'Table'], ['The Hidden Life of Trees', 'The Soul of a New Machine', 'An article to read']],
  ])('builds "%s": its database, properties, views and sample rows', async (id, name, properties, views, rows) => {
    const { app, host: h } = await host();
    const opened = await template(id).build(h, null);
    const page = app.store.getPage(opened)!;
    expect(page.title).toBe(name);
    const db = app.dbs.database(page.databaseId!)!;
    expect(db.properties.map((property) => property.name)).toEqual(properties);
    expect(app.dbs.views(db.id).map((view) => view.name)).toEqual(views);
    expect(app.dbs.rows(db.id).map((row) => row.title)).toEqual(rows);
  });

  it('fills the sample rows with option ids and relative dates, and shows the listed properties', async () => {
    const { app, host: h } = await host();
    const db = app.dbs.database(app.store.getPage(await template('tasks').build(h, null))!.databaseId!)!;
    const prop = (name: string) => db.properties.find((property) => property.name === name)!;
    const option = (name: string, optionName: string) => prop(name).options!.find((o) => o.name === optionName)!.id;
    const [brief, , launch] = app.dbs.rows(db.id);
    expect(brief?.values).toEqual({
      [prop('Status').id]: option('Status', 'Done'),
      [prop('Priority').id]: option('Priority', 'High'),
      [prop('Assignee').id]: [app.store.actor],
      [prop('Due').id]: { start: '2026-03-02' },
    });
    expect(launch?.values[prop('Assignee').id]).toBeUndefined();
    const [board, , , mine] = app.dbs.views(db.id);
    expect(board?.visible).toEqual(['Priority', 'Assignee', 'Due'].map((n) => prop(n).id));
    expect(mine?.filter?.items).toEqual([expect.objectContaining({ propertyId: prop('Assignee').id, operator: 'contains', value: ['me'] })]);
    expect(mine?.sorts).toEqual([{ propertyId: prop('Due').id, direction: 'asc' }]);
  });

  it('starts a new meeting from its default template, dated now and attended by the user', async () => {
    const { app, host: h } = await host();
    const db = app.dbs.database(app.store.getPage(await template('meeting-notes').build(h, null))!.databaseId!)!;
    const [table] = app.dbs.views(db.id);
    expect(table?.visible).toEqual(db.properties.slice(1).map((property) => property.id));
    const [meeting] = app.dbs.templates(db.id);
    expect([meeting?.title, meeting?.icon, table?.defaultTemplateId]).toEqual(['Meeting', '📝', meeting?.id]);
    const made = app.dbs.row(app.dbs.addRow(db.id, { viewId: table!.id }))!;
    const date = db.properties.find((property) => property.name === 'Date')!.id;
    expect(String((made.values[date] as { start: string }).start)).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}$/);
  });

  it('renames the reading list’s status options and shows its rating as a ring out of five', async () => {
    const { app, host: h } = await host();
    const db = app.dbs.database(app.store.getPage(await template('reading').build(h, null))!.databaseId!)!;
    const [status, , , rating] = db.properties.slice(1);
    expect(status?.options?.map((o) => o.name)).toEqual(['To read', 'Reading', 'Finished']);
    expect(rating?.number).toMatchObject({ showAs: 'ring', divideBy: 5 });
    expect(app.dbs.rows(db.id).map((row) => [row.icon, row.cover])).toEqual([
      ['📕', 'gradient:1'],
      ['📗', 'gradient:3'],
      ['📰', null],
    ]);
  });

  it('links projects and tasks both ways, rolls up progress and notifies when a project is complete', async () => {
    const { app, host: h } = await host();
    const home = await template('projects').build(h, null);
    const [projects, tasks] = app.store.children(home).map((page) => app.dbs.database(page.databaseId!)!);
    const prop = (db: typeof projects, name: string) => db!.properties.find((property) => property.name === name)!;
    expect(tasks!.properties.map((property) => property.name)).toEqual(['Name', 'Done', 'Due', 'Project']);
    const [project] = app.dbs.rows(projects!.id);
    const computer = app.dbs.computer();
    expect(computer.value(project!, prop(projects, 'Tasks left'))).toBe(2);
    expect(computer.value(project!, prop(projects, 'Progress'))).toBeCloseTo(1 / 3);
    expect(app.dbs.rows(tasks!.id).map((task) => task.values[prop(tasks, 'Project').id])).toEqual([[project!.id], [project!.id], [project!.id]]);
    const done = prop(projects, 'Status').options!.find((option) => option.name === 'Done')!.id;
    app.dbs.setValue(project!.id, prop(projects, 'Status').id, done);
    expect(app.store.inboxItems().map((item) => item.title)).toContain('🎉 Website refresh is complete');
  });

  it('tracks a week of habits ending today, exercise checked on today’s row', async () => {
    const { app, host: h } = await host();
    const db = app.dbs.database(app.store.getPage(await template('habits').build(h, null))!.databaseId!)!;
    const rows = app.dbs.rows(db.id);
    expect(rows.map((row) => row.title)).toEqual(['Thursday', 'Friday', 'Saturday', 'Sunday', 'Monday', 'Tuesday', 'Wednesday']);
    const prop = (name: string) => db.properties.find((property) => property.name === name)!;
    const today = rows.at(-1)!;
    expect([today.values[prop('Exercise').id], today.values[prop('Date').id]]).toEqual([true, { start: '2026-03-04' }]);
    expect(app.dbs.computer().value(today, prop('Score'))).toBe(2);
    expect(app.dbs.views(db.id).map((view) => [view.name, view.type])).toEqual([
      ['Table', 'table'],
      ['Score', 'chart'],
    ]);
  });
});
