// @vitest-environment jsdom
import { afterEach, expect, it } from 'vitest';
import { click, databaseServices, fill, named, renderScreen } from '../../../tests/helpers';
import { useStore } from '../../../core/state';
import type { DatabaseStore } from '../../store';
import { AutomationsTab } from './AutomationsTab';

/** The tab over the database's latest record, as the view settings draw it. */
function Live({ dbs, id }: { dbs: DatabaseStore; id: string }) {
  useStore(dbs);
  return <AutomationsTab database={dbs.database(id)!} />;
}

let unmount: (() => void) | null = null;
afterEach(() => {
  unmount?.();
  unmount = null;
});

/** Picks the entry with that text in the select a label's text names. */
function choose(label: string, text: string): void {
  const select = [...document.querySelectorAll('label')].find((l) => l.firstChild?.textContent === label)?.querySelector('select');
  const option = select && [...select.options].find((o) => o.text === text);
  if (!select || !option) throw new Error(`No “${text}” under “${label}”`);
  fill(select, option.value);
}

it('makes an automation that notifies when a status changes to Done, stored only on Save, and switches it off', () => {
  const { services } = databaseServices();
  const { dbs } = services;
  const db = dbs.create({ parentId: null, inline: false, view: 'board', blankRows: 0 });
  const screen = renderScreen(services, <Live dbs={dbs} id={db.id} />);
  unmount = screen.unmount;
  click(named('New automation'));
  expect(named<HTMLButtonElement>('Save').disabled).toBe(true);
  choose('Trigger', 'Status changes');
  choose('Condition', 'to Done');
  choose('Add action', 'Send a notification');
  expect(dbs.database(db.id)!.automations).toEqual([]);
  click(named('Save'));
  const status = dbs.database(db.id)!.properties.find((p) => p.type === 'status')!;
  const done = status.options!.find((o) => o.name === 'Done')!;
  expect(dbs.database(db.id)!.automations).toMatchObject([
    {
      name: 'New automation',
      enabled: true,
      trigger: { type: 'property_changed', propertyId: status.id, to: { operator: 'is', value: [done.id] } },
      actions: [{ type: 'notify', message: '{{Name}} was updated' }],
    },
  ]);
  click(document.querySelector<HTMLInputElement>('[aria-label="New automation enabled"]')!);
  expect(dbs.database(db.id)!.automations[0]?.enabled).toBe(false);
});
