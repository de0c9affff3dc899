import { describe, expect, it } from 'vitest';
import { openStore } from './testing';

function workspace() {
  const opened = openStore();
  const { store, workspace } = opened;
  const make = (name: string) => store.create({ parentId: null, inline: false, name, blankRows: 0 });
  const items = make('Items');
  const other = make('Other');
  const orders = make('Orders');
  const price = store.addProperty(items.id, { type: 'number', name: 'Price' });
  store.addProperty(other.id, { type: 'number', name: 'Price' });
  const relation = (from: string, to: string, name: string) =>
    store.addProperty(from, { type: 'relation', name, config: { relation: { databaseId: to, relatedPropertyId: null, limit: 'none' } } });
  relation(orders.id, items.id, 'Items');
  relation(orders.id, other.id, 'Others');
  relation(items.id, items.id, 'Parts');
  const formula = (dbId: string, expression: string) => store.addProperty(dbId, { type: 'formula', config: { formula: { expression } } }).id;
  const expression = (dbId: string, id: string) => store.database(dbId)!.properties.find((p) => p.id === id)!.formula!.expression;
  return { ...opened, store, workspace, items, other, orders, price, formula, expression };
}

describe('renaming a property rewrites the formulas that name it', () => {
  it.each([
    ['a direct reference', 'items', 'prop("Price") * 2', 'prop("Cost") * 2'],
    ['only an exact name, not text that merely contains it', 'items', 'prop(“Price ”) + length("prop(\\"Price\\")")', 'prop(“Price ”) + length("prop(\\"Price\\")")'],
    ['a method reference on its own pages', 'items', 'prop("Parts").map(current.prop("Price")).sum()', 'prop("Parts").map(current.prop("Cost")).sum()'],
    ['a method reference from a related database', 'orders', 'prop("Items").map(current.prop("Price")).sum()', 'prop("Items").map(current.prop("Cost")).sum()'],
    ['a reference through a variable', 'orders', 'let(xs, prop("Items").first(), xs.prop("Price"))', 'let(xs, prop("Items").first(), xs.prop("Cost"))'],
    ['not a reference to another related database’s property of the same name', 'orders', 'prop("Others").map(current.prop("Price")).sum()', 'prop("Others").map(current.prop("Price")).sum()'],
    ['not a direct reference in another database', 'other', 'prop("Price")', 'prop("Price")'],
    ['a formula that does not parse, by its tokens', 'items', 'prop("Price") +', 'prop("Cost") +'],
  ])('%s', (_case, where, before, after) => {
    const w = workspace();
    const dbId = w[where as 'items' | 'orders' | 'other'].id;
    const id = w.formula(dbId, before);
    w.store.updateProperty(w.items.id, w.price.id, { name: 'Cost' });
    expect(w.expression(dbId, id)).toBe(after);
  });

  it('also in databases that are detached or whose host page is in Trash', () => {
    const w = workspace();
    const host = w.workspace.createPage({ title: 'Notes' });
    const inline = w.store.create({ hostPageId: host.id, inline: true, blankRows: 0 });
    w.store.addProperty(inline.id, { type: 'relation', name: 'Items', config: { relation: { databaseId: w.items.id, relatedPropertyId: null, limit: 'none' } } });
    const detached = w.formula(inline.id, 'prop("Items").map(current.prop("Price"))');
    w.store.syncInlinePresence(host.id, []);
    const trashed = w.formula(w.orders.id, 'prop("Items").first().prop("Price")');
    w.workspace.deletePages([w.orders.hostPageId]);
    w.store.updateProperty(w.items.id, w.price.id, { name: 'Cost' });
    expect(w.expression(inline.id, detached)).toBe('prop("Items").map(current.prop("Cost"))');
    expect(w.expression(w.orders.id, trashed)).toBe('prop("Items").first().prop("Cost")');
  });

  it('writes a name with quotes so that it reads back exactly', () => {
    const w = workspace();
    const id = w.formula(w.items.id, 'prop("Price")');
    w.store.updateProperty(w.items.id, w.price.id, { name: 'Say "hi" \\ now' });
    expect(w.expression(w.items.id, id)).toBe('prop("Say \\"hi\\" \\\\ now")');
    const row = w.store.addRow(w.items.id, { values: { [w.price.id]: 3 } });
    const formula = w.store.database(w.items.id)!.properties.find((p) => p.id === id)!;
    expect(w.store.computer().value(w.store.row(row)!, formula)).toBe(3);
  });
});
