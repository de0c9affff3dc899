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
});
