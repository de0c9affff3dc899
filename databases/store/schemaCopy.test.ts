import { describe, expect, it } from 'vitest';
import { openStore } from './testing';

describe('copying schemas and view sets', () => {
  it('copies a schema with relations pointed at databases copied along, and counters kept', () => {
    const { store, workspace } = openStore();
    const a = store.create({ parentId: null, inline: false, name: 'A' });
    const b = store.create({ parentId: null, inline: false, name: 'B' });
    const outside = store.create({ parentId: null, inline: false, name: 'Outside' });
    const toB = store.addProperty(a.id, { type: 'relation', twoWay: true, config: { relation: { databaseId: b.id, relatedPropertyId: null, limit: 'none' } } });
    const toOutside = store.addProperty(a.id, { type: 'relation', twoWay: true, config: { relation: { databaseId: outside.id, relatedPropertyId: null, limit: 'none' } } });
    const id = store.addProperty(a.id, { type: 'unique_id' });
    const template = store.createTemplate(a.id);
    store.setDefaultTemplate(a.id, template);
    const host = workspace.createPage({ title: 'Copy' });
    store.duplicateSchema(a.id, 'copyOfA0000', host.id, new Map([[a.id, 'copyOfA0000'], [b.id, 'copyOfB0000']]));
    const copy = store.database('copyOfA0000')!;
    const relation = (propId: string) => copy.properties.find((p) => p.id === propId)!.relation;
    expect(relation(toB.id)).toMatchObject({ databaseId: 'copyOfB0000', relatedPropertyId: expect.any(String) });
    expect(relation(toOutside.id)).toEqual({ databaseId: outside.id, relatedPropertyId: null, limit: 'none' });
    expect(copy.views.map((v) => [v.id, v.defaultTemplateId])).toEqual([[a.views[0]!.id, null]]);
    expect(copy.hostPageId).toBe(host.id);
    // The copy continues numbering where the source was.
    workspace.createPage({ id: 'row000000001', rowOf: copy.id, parentId: host.id });
    store.addRow(copy.id);
    expect(store.rows(copy.id).map((r) => r.values[id.id])).toEqual([undefined, 4]);
  });

  it('gives a linked view set its own views, made once', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    const first = store.ensureLinkedViews(db.id, 'link:abcdefghij', 'board');
    expect(store.ensureLinkedViews(db.id, 'link:abcdefghij')).toEqual(first);
    expect(first.map((v) => v.type)).toEqual(['board']);
    store.copyViewSet(db.id, 'link:abcdefghij', 'link:0123456789');
    const copied = store.views(db.id, 'link:0123456789');
    expect(copied.map((v) => [v.type, v.order])).toEqual([['board', first[0]!.order]]);
    expect(copied[0]!.id).not.toBe(first[0]!.id);
    expect(store.views(db.id).map((v) => v.type)).toEqual(['table']);
  });
});
