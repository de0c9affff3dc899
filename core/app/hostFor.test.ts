// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { memoryPersistence, testServices } from '../../tests/helpers';
import { appendBlocks, fragmentToBlocks } from '../blocks';
import { AppController } from './AppController';

const memory = memoryPersistence();

describe('hostFor', () => {
  it('serves summaries that keep their identity while the page is unchanged', async () => {
    const app = await AppController.open(testServices(), memory);
    const id = app.createPage(null, 'Roadmap');
    const child = app.createPage(id, 'Q3');
    const host = app.hostFor(child);
    const summary = host.getPage(id);
    expect(summary).toEqual({ id, title: 'Roadmap', icon: null, isDatabase: false });
    app.createPage(null, 'Unrelated');
    expect(host.getPage(id)).toBe(summary);
    app.store.updatePage(id, { title: 'Roadmap 2' });
    expect(host.getPage(id)).not.toBe(summary);
    expect(host.ancestors(child).map((page) => page.title)).toEqual(['Roadmap 2']);
    expect(host.searchPages('roadmap').map((page) => page.id)).toEqual([id]);
    expect(host.people()).toEqual([{ id: 'me', name: 'You' }]);
    expect(host.blockLink(id, 'b 1')).toBe(`${window.location.origin}/#/page/${id}?block=b%201`);
  });

  it('moves blocks into another page, linking and touching it', async () => {
    const app = await AppController.open(testServices(), memory);
    const source = app.createPage(null, 'Source');
    const target = app.createPage(null, 'Target');
    app.store.updatePage(target, { updatedAt: 1 }, { touch: false });
    await app.hostFor(source).moveBlocksToPage(target, [{ type: 'pageBlock', attrs: { pageId: source, kind: 'link' } }]);
    const body = await app.registry.with(`page:${target}`, (doc) => fragmentToBlocks(doc.getXmlFragment('content')));
    expect(body).toEqual([{ type: 'pageBlock', attrs: { pageId: source, kind: 'link' } }]);
    expect(app.store.getPage(target)?.links).toEqual([source]);
    expect(app.store.getPage(target)?.updatedAt).toBeGreaterThan(1);
  });

  it('puts moved blocks in place of an empty page’s blank first line', async () => {
    const app = await AppController.open(testServices(), memory);
    const source = app.createPage(null, 'Source');
    const target = app.createPage(null, 'Empty');
    await app.registry.with(`page:${target}`, (doc) => appendBlocks(doc.getXmlFragment('content'), [{ type: 'paragraph', attrs: { id: 'blank00001' } }]));
    await app.hostFor(source).moveBlocksToPage(target, [{ type: 'paragraph', content: [{ type: 'text', text: 'moved' }] }]);
    const body = await app.registry.with(`page:${target}`, (doc) => fragmentToBlocks(doc.getXmlFragment('content')));
    expect(body).toEqual([{ type: 'paragraph', content: [{ type: 'text', text: 'moved' }] }]);
  });

  it('starts comments through the shared panel state', async () => {
    const app = await AppController.open(testServices(), memory);
    const id = app.createPage(null, 'Discussed');
    app.hostFor(id).comments.onBlock('blk');
    const commentsPanel = app.services.comments;
    expect(commentsPanel.isOpen()).toBe(true);
    expect(commentsPanel.take('other')).toBeNull();
    expect(commentsPanel.take(id)).toEqual({ pageId: id, kind: 'block', blockId: 'blk' });
    expect(commentsPanel.take(id)).toBeNull();
  });
});
