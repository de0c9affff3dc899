import { describe, expect, it, vi } from 'vitest';
import { memoryPersistence, testServices } from '../../tests/helpers';
import { freshDbName } from '../storage/testing';
import { MAP_DOCUMENTS, MapStore } from '../../maps/model';
import { VersionHistory, versionDocument } from '../../history';
import { AppController } from './AppController';

async function mapApp() {
  const history = new VersionHistory(freshDbName(), Date.now, async () => MAP_DOCUMENTS);
  const app = await AppController.open(testServices({ history }), memoryPersistence());
  const pageId = app.store.createPage({ title: 'Ideas', kind: 'neuralMap' }).id;
  const notes = app.createPage(pageId, 'Notes');
  const edit = (work: (store: MapStore) => void) =>
    app.registry.with(`page:${pageId}`, (doc) => {
      const store = new MapStore(doc);
      work(store);
      store.destroy();
    });
  const titles = () => app.registry.with(`page:${pageId}`, (doc) => MAP_DOCUMENTS.lines(doc).map((line) => line.text.trim()));
  return { app, history, pageId, notes, edit, titles };
}

describe('map versions', () => {
  it('restores a map version over the current map, saving the current one first', async () => {
    const { app, history, pageId, notes, edit, titles } = await mapApp();
    await edit((store) => store.addChild(store.init('Kelp'), { title: 'Holdfast', pageId: notes, linkedPageIds: [notes] }));
    const version = await app.registry.with(`page:${pageId}`, (doc) => history.saveVersion(pageId, doc, 'Ideas', 'edit'));
    await edit((store) => store.addChild(store.ordered()[0]!.id, { title: 'Stipe' }));
    const touched = app.store.getPage(pageId)!.updatedAt;
    app.store.now = () => touched + 5000;

    await app.restoreVersion(pageId, version!);

    expect(await titles()).toEqual(['Kelp', 'Holdfast']);
    const [latest, ...older] = await history.listVersions(pageId);
    expect([latest?.reason, older.length]).toEqual(['restore', 1]);
    expect(MAP_DOCUMENTS.lines(versionDocument(latest!)).map((line) => line.text.trim())).toContain('Stipe');
    expect(app.store.getPage(pageId)).toMatchObject({ updatedAt: touched + 5000, links: [notes] });
    expect(app.index.textOf(pageId)).toBe('Kelp\nHoldfast');
  });

  it('takes versions of a map as its view would, and back-fills map texts after the store was replaced', async () => {
    const { app, history, pageId, edit } = await mapApp();
    const checked = vi.spyOn(history, 'latestVersion');
    const stop = await app.registry.with(`page:${pageId}`, (doc) => app.watchVersions(pageId, doc));
    // The opening check finds no version; its "first" snapshot of the still empty page stores nothing.
    await checked.mock.results[0]?.value;
    await edit((store) => store.init('Bladder wrack'));
    stop();
    await vi.waitFor(async () => expect((await history.listVersions(pageId)).map((entry) => entry.reason)).toEqual(['close']));

    await app.index.rebuild();
    await vi.waitFor(() => expect(app.index.textOf(pageId)).toBe('Bladder wrack'));
  });
});
