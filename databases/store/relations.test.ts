import { describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { openStore, seededRandom, syncDocs } from './testing';

function projectsAndTasks(limit: 'none' | 'one' = 'none') {
  const opened = openStore();
  const { store } = opened;
  const projects = store.create({ parentId: null, inline: false, name: 'Projects', blankRows: 0 });
  const tasks = store.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
  const rel = store.addProperty(projects.id, {
    type: 'relation',
    name: 'Tasks',
    twoWay: true,
    config: { relation: { databaseId: tasks.id, relatedPropertyId: null, limit: 'none' } },
  });
  const mirror = store.database(tasks.id)!.properties.find((p) => p.type === 'relation')!;
  if (limit === 'one') store.updateProperty(tasks.id, mirror.id, { relation: { ...mirror.relation!, limit: 'one' } });
  return { ...opened, projects, tasks, rel: store.database(projects.id)!.properties.find((p) => p.id === rel.id)!, mirror };
}

describe('two-way relations', () => {
  it('mirrors links on the other side and removes the key when the last one goes', () => {
    const { store, projects, tasks, rel, mirror } = projectsAndTasks();
    expect(mirror.name).toBe('Related Projects');
    expect(rel.relation!.relatedPropertyId).toBe(mirror.id);
    const a = store.addRow(projects.id, { title: 'A' });
    const t = store.addRow(tasks.id, { title: 'T' });
    const edited = store.row(t)!.updatedAt;
    store.setValue(a, rel.id, [t]);
    expect(store.row(t)!.values[mirror.id]).toEqual([a]);
    expect(store.row(t)!.updatedAt).toBe(edited);
    store.setValue(a, rel.id, []);
    expect(store.row(t)!.values).not.toHaveProperty(mirror.id);
    // The other direction keeps the first side in step too.
    store.setValue(t, mirror.id, [a]);
    expect(store.row(a)!.values[rel.id]).toEqual([t]);
  });

  it('lets a mirror limited to one page hold only the newest link', () => {
    const { store, projects, tasks, rel, mirror } = projectsAndTasks('one');
    const [a, b] = ['A', 'B'].map((title) => store.addRow(projects.id, { title }));
    const t = store.addRow(tasks.id, { title: 'T' });
    store.setValue(a!, rel.id, [t]);
    store.setValue(b!, rel.id, [t]);
    expect(store.row(t)!.values[mirror.id]).toEqual([b]);
    expect(store.row(a!)!.values).not.toHaveProperty(rel.id);
  });

  it('names the mirror of a relation to its own database after it, and fills it from existing links', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, name: 'People' });
    const [a, b] = store.rows(db.id);
    const rel = store.addProperty(db.id, { type: 'relation', name: 'Knows', config: { relation: { databaseId: db.id, relatedPropertyId: null, limit: 'none' } } });
    store.setValue(a!.id, rel.id, [b!.id]);
    const mirror = store.linkRelation(db.id, rel.id)!;
    expect(mirror.name).toBe('Knows (related)');
    expect(store.row(b!.id)!.values[mirror.id]).toEqual([a!.id]);
  });

  it('retargets with an undo that brings back the mirror and the links into the old database', () => {
    const { store, projects, tasks, rel, mirror } = projectsAndTasks();
    const other = store.create({ parentId: null, inline: false, name: 'Other', blankRows: 0 });
    const a = store.addRow(projects.id);
    const t = store.addRow(tasks.id);
    store.setValue(a, rel.id, [t]);
    const undo = store.retargetRelation(projects.id, rel.id, other.id);
    expect(store.database(projects.id)!.properties.find((p) => p.id === rel.id)!.relation).toEqual({ databaseId: other.id, relatedPropertyId: null, limit: 'none' });
    expect(store.database(tasks.id)!.properties.map((p) => p.id)).not.toContain(mirror.id);
    expect(store.row(a)!.values).not.toHaveProperty(rel.id);
    undo();
    expect(store.database(projects.id)!.properties.find((p) => p.id === rel.id)).toEqual(rel);
    expect(store.database(tasks.id)!.properties).toContainEqual(mirror);
    expect(store.row(a)!.values[rel.id]).toEqual([t]);
  });

  it('copies a relation as a one-way relation, with the links', () => {
    const { store, projects, tasks, rel } = projectsAndTasks();
    const a = store.addRow(projects.id);
    const t = store.addRow(tasks.id);
    store.setValue(a, rel.id, [t]);
    const copy = store.duplicateProperty(projects.id, rel.id);
    expect(copy).toMatchObject({ name: 'Tasks (copy)', relation: { databaseId: tasks.id, relatedPropertyId: null } });
    expect(store.row(a)!.values[copy.id]).toEqual([t]);
  });
});

describe('unique ids', () => {
  it('numbers existing rows by creation time, never gives a number back, and shows the prefix', () => {
    const { store, tick } = openStore();
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    const rows = ['1', '2', '3'].map((title) => {
      tick();
      return store.addRow(db.id, { title });
    });
    store.moveRow(rows[2]!, { beforeId: rows[0] });
    const id = store.addProperty(db.id, { type: 'unique_id' });
    expect(rows.map((r) => store.row(r)!.values[id.id])).toEqual([1, 2, 3]);
    store.deleteRows([rows[2]!]);
    const next = store.addRow(db.id, { values: { [id.id]: 99 } });
    expect(store.row(next)!.values[id.id]).toBe(4);
    store.setValue(next, id.id, 7);
    expect(store.row(next)!.values[id.id]).toBe(4);
    store.updateProperty(db.id, id.id, { uniqueId: { prefix: 'TASK' } });
    const property = store.database(db.id)!.properties.find((p) => p.id === id.id)!;
    expect(store.computer().value(store.row(next)!, property)).toBe('TASK-4');
    expect(store.row(store.duplicateRow(next))!.values[id.id]).toBe(5);
  });
});

describe('edits merged from two devices', () => {
  function replicas() {
    const first = openStore();
    const db = first.store.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 4 });
    const id = first.store.addProperty(db.id, { type: 'unique_id' });
    const rel = first.store.addProperty(db.id, {
      type: 'relation',
      name: 'Blocks',
      twoWay: true,
      config: { relation: { databaseId: db.id, relatedPropertyId: null, limit: 'none' } },
    });
    const docB = new Y.Doc();
    Y.applyUpdate(docB, Y.encodeStateAsUpdate(first.doc));
    const second = openStore({}, docB);
    return { sides: [first, second], db, id, rel, mirror: first.store.database(db.id)!.properties.find((p) => p.name === 'Blocks (related)')! };
  }

  it('end with unique numbers and agreeing links on both devices, whatever the interleaving', async () => {
    for (let seed = 1; seed <= 15; seed++) {
      const random = seededRandom(seed);
      const { sides, db, id, rel, mirror } = replicas();
      for (let step = 0; step < 40; step++) {
        const side = sides[Math.floor(random() * 2)]!;
        side.tick(Math.floor(random() * 3));
        const rows = side.store.rows(db.id);
        const pick = () => rows[Math.floor(random() * rows.length)]!.id;
        const action = random();
        if (action < 0.3 || rows.length === 0) side.store.addRow(db.id);
        else if (action < 0.8) {
          const links = rows.filter(() => random() < 0.3).map((r) => r.id);
          side.store.setValue(pick(), random() < 0.5 ? rel.id : mirror.id, links);
        } else if (action < 0.9) side.store.deleteRows([pick()]);
        if (random() < 0.2) syncDocs(sides[0]!.doc, sides[1]!.doc);
        await Promise.resolve();
      }
      for (let round = 0; round < 3; round++) {
        syncDocs(sides[0]!.doc, sides[1]!.doc);
        await Promise.resolve();
      }
      const [a, b] = sides.map(({ store }) => store.rows(db.id));
      expect(a!.map((r) => r.values), `seed ${seed}`).toEqual(b!.map((r) => r.values));
      const numbers = a!.map((r) => r.values[id.id]);
      expect(new Set(numbers).size, `seed ${seed}: ${numbers}`).toBe(numbers.length);
      const live = new Map(a!.map((r) => [r.id, r]));
      for (const row of a!) {
        for (const target of (row.values[rel.id] as string[] | undefined) ?? []) {
          if (live.has(target)) expect(live.get(target)!.values[mirror.id], `seed ${seed}`).toContain(row.id);
        }
        for (const target of (row.values[mirror.id] as string[] | undefined) ?? []) {
          if (live.has(target)) expect(live.get(target)!.values[rel.id], `seed ${seed}`).toContain(row.id);
        }
      }
    }
  }, 60_000);
});
