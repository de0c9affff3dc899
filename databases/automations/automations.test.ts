import { describe, expect, it, vi } from 'vitest';
import type { ActionRecord, AutomationRecord } from '../schema';
import { openStore } from '../store/testing';

function board(effects: Parameters<typeof openStore>[0] = {}) {
  const opened = openStore(effects);
  const { store } = opened;
  const db = store.create({ parentId: null, inline: false, view: 'board', blankRows: 0 });
  const status = db.properties.find((p) => p.type === 'status')!;
  const [todo, doing, done] = status.options!.map((o) => o.id) as [string, string, string];
  const count = store.addProperty(db.id, { type: 'number', name: 'Count' });
  const flag = store.addProperty(db.id, { type: 'checkbox', name: 'Flag' });
  const automation = (trigger: AutomationRecord['trigger'], actions: ActionRecord[], id = `a${Math.random()}`) =>
    store.saveAutomation(db.id, { id, name: id, enabled: true, trigger, actions });
  const button = (actions: ActionRecord[]) =>
    store.addProperty(db.id, { type: 'button', name: 'Go', config: { button: { label: 'Go', actions } } });
  return { ...opened, db, status, todo, doing, done, count, flag, automation, button };
}

describe('automations', () => {
  it('run when a property really changes to the value asked for, and not again for the same value', () => {
    const b = board();
    b.automation({ type: 'property_changed', propertyId: b.status.id, to: { operator: 'is', value: [b.done] } }, [
      { type: 'set_property', propertyId: b.count.id, value: '+1' },
    ]);
    const row = b.store.addRow(b.db.id, { title: 'Fix bug' });
    b.store.setValue(row, b.status.id, b.doing);
    b.store.setValue(row, b.status.id, b.done);
    b.store.setValue(row, b.status.id, b.done);
    b.store.setValue(row, b.flag.id, true);
    expect(b.store.row(row)!.values[b.count.id]).toBe(1);
  });

  it('never start each other, while a button’s writes do start them', () => {
    const b = board();
    b.automation({ type: 'row_added' }, [{ type: 'set_property', propertyId: b.status.id, value: b.done }]);
    b.automation({ type: 'property_changed', propertyId: b.status.id, to: null }, [{ type: 'set_property', propertyId: b.flag.id, value: 'toggle' }]);
    const row = b.store.addRow(b.db.id);
    expect(b.store.row(row)!.values).toMatchObject({ [b.status.id]: b.done });
    expect(b.store.row(row)!.values[b.flag.id]).toBeUndefined();
    const go = b.button([{ type: 'set_property', propertyId: b.status.id, value: b.doing }]);
    b.store.pressButton(row, go.id);
    expect(b.store.row(row)!.values).toMatchObject({ [b.status.id]: b.doing, [b.flag.id]: true });
    // Silent rows start nothing.
    expect(b.store.row(b.store.addRow(b.db.id, { silent: true }))!.values[b.status.id]).toBe(b.todo);
  });

  it('fill in notifications from the row’s values and put them into the inbox', () => {
    const toast = vi.fn();
    const b = board({ toast });
    b.automation({ type: 'property_changed', propertyId: b.status.id, to: null }, [
      { type: 'notify', message: '{{ name }} moved to {{Status}}, {{Nope}}' },
      { type: 'notify', message: '' },
    ]);
    const row = b.store.addRow(b.db.id, { title: 'Fix bug' });
    b.store.setValue(row, b.status.id, b.done);
    expect(b.workspace.inboxItems().map((i) => [i.title, i.kind, i.pageId])).toEqual([
      ['Fix bug changed', 'automation', row],
      ['Fix bug moved to Done, {{Nope}}', 'automation', row],
    ]);
    expect(toast).toHaveBeenCalledWith('Fix bug moved to Done, {{Nope}}');
  });

  it('add rows to another database silently, unless a button does it', () => {
    const b = board();
    const other = b.store.create({ parentId: null, inline: false, blankRows: 0 });
    const tags = other.properties[1]!;
    const tag = b.store.addOption(other.id, tags.id, 'new');
    b.store.saveAutomation(other.id, { id: 'x', name: 'x', enabled: true, trigger: { type: 'row_added' }, actions: [{ type: 'set_property', propertyId: tags.id, value: [tag.id] }] });
    b.automation({ type: 'row_added' }, [{ type: 'add_row', databaseId: other.id, title: 'Follow up on {{Name}}' }]);
    b.store.addRow(b.db.id, { title: 'Call' });
    const go = b.button([{ type: 'add_row', databaseId: other.id, title: 'Pressed' }]);
    b.store.pressButton(b.store.rows(b.db.id)[0]!.id, go.id);
    expect(b.store.rows(other.id).map((r) => [r.title, r.values[tags.id]])).toEqual([['Follow up on Call', undefined], ['Pressed', [tag.id]]]);
  });

  it('resolve special values: +1 on nothing, toggle, today and me', () => {
    const b = board();
    b.workspace.actor = 'ann';
    const due = b.store.addProperty(b.db.id, { type: 'date', name: 'Due' });
    const who = b.store.addProperty(b.db.id, { type: 'person', name: 'Who' });
    const go = b.button([
      { type: 'set_property', propertyId: b.count.id, value: '+1' },
      { type: 'set_property', propertyId: b.count.id, value: '-3' },
      { type: 'set_property', propertyId: b.flag.id, value: 'toggle' },
      { type: 'set_property', propertyId: due.id, value: { start: '@today' } },
      { type: 'set_property', propertyId: who.id, value: ['@me'] },
      { type: 'set_property', propertyId: 'gone', value: 1 },
    ]);
    const row = b.store.addRow(b.db.id);
    b.store.pressButton(row, go.id);
    expect(b.store.row(row)!.values).toMatchObject({ [b.count.id]: -2, [b.flag.id]: true, [due.id]: { start: '2026-03-04' }, [who.id]: ['ann'] });
  });
});

describe('buttons', () => {
  it('say when they have no actions, and fail loudly for a stale row or property', () => {
    const toast = vi.fn();
    const b = board({ toast });
    const row = b.store.addRow(b.db.id);
    b.store.pressButton(row, b.button([]).id);
    expect(toast).toHaveBeenCalledWith('This button has no actions yet. Edit the property to add some.');
    expect(() => b.store.pressButton('nope', 'x')).toThrow('Unknown row nope');
    expect(() => b.store.pressButton(row, b.count.id)).toThrow(`Unknown property ${b.count.id}`);
  });

  it('open only web, mail and phone links, with the values encoded', () => {
    const openUrl = vi.fn();
    const b = board({ openUrl });
    const row = b.store.addRow(b.db.id, { title: 'a b&c' });
    b.store.pressButton(row, b.button([{ type: 'open_url', url: 'example.com/?q={{Name}}' }]).id);
    b.store.pressButton(row, b.button([{ type: 'open_url', url: 'javascript:alert({{Name}})' }]).id);
    expect(openUrl.mock.calls).toEqual([['https://example.com/?q=a%20b%26c']]);
  });

  it('report a failed webhook with the host, or "the URL" when it cannot be read', async () => {
    const toast = vi.fn();
    const webhook = vi.fn(async (_url: string, _payload: unknown) => {
      throw new Error('Webhook failed: webhooks need a Kelpmill server, which this version doesn’t have');
    });
    const b = board({ toast, webhook, pageUrl: (id) => `kelp://page/${id}` });
    const row = b.store.addRow(b.db.id, { title: 'Ship' });
    b.store.pressButton(row, b.button([{ type: 'webhook', url: 'https://hooks.example.com/x' }, { type: 'webhook', url: 'not a url' }]).id);
    await vi.waitFor(() => expect(toast).toHaveBeenCalledTimes(2));
    expect(toast.mock.calls).toEqual([['Webhook to hooks.example.com failed'], ['Webhook to the URL failed']]);
    expect(webhook.mock.calls[0]![1]).toMatchObject({
      event: 'button',
      database: { id: b.db.id },
      page: { id: row, title: 'Ship', url: `kelp://page/${row}` },
      properties: { Name: 'Ship', Status: 'Not started', Count: '', Flag: 'false' },
      sentAt: new Date(2026, 2, 4, 10, 30).toISOString(),
    });
  });
});
