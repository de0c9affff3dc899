import { openStore } from '../store/testing';
import type { PropertyType } from '../values';

const TYPES: readonly PropertyType[] = ['text', 'number', 'status', 'select', 'date', 'person', 'checkbox', 'files', 'button', 'formula'];

/** A store with a database holding one property of several types, named after the type; for tests. */
export function viewToolsFixture() {
  const opened = openStore();
  const { store } = opened;
  const created = store.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
  for (const type of TYPES) {
    const config = type === 'formula' ? { formula: { expression: '1 + 1' } } : type === 'select' ? { options: [{ id: 'o1', name: 'Red', color: 'red' }, { id: 'o2', name: 'Blue', color: 'blue' }] } : undefined;
    store.addProperty(created.id, { type, name: type, config });
  }
  const database = () => store.database(created.id)!;
  const prop = (name: string) => database().properties.find((p) => p.name === name)!;
  const view = () => store.views(created.id)[0]!;
  return { ...opened, dbId: created.id, database, prop, view };
}
