import { describe, expect, it } from 'vitest';
import { dateValue, pageValue, type ComputedValue, type PropertyRecord, type PropertyType, type RowRecord } from '../values';
import { FormulaComputer, type FormulaSource } from './FormulaComputer';
import type { FormulaDatabase } from './propertyInfos';
import { formulaTypeOf, propertyInfos } from './propertyInfos';

function prop(id: string, name: string, type: PropertyType, extra: Partial<PropertyRecord> = {}): PropertyRecord {
  return { id, name, type, order: id, ...extra };
}

const formula = (id: string, name: string, expression: string) => prop(id, name, 'formula', { formula: { expression } });

function row(id: string, databaseId: string, values: Record<string, unknown> = {}, title = ''): RowRecord {
  return { id, databaseId, title, icon: null, cover: null, createdAt: 0, updatedAt: 0, createdBy: null, editedBy: null, values };
}

class Fixture implements FormulaSource {
  readonly rows = new Map<string, RowRecord>();
  readonly dbs = new Map<string, FormulaDatabase>();
  clock = new Date(2026, 2, 4, 10, 30).getTime();

  db(id: string, properties: PropertyRecord[]): this {
    this.dbs.set(id, { id, properties: [prop('title', 'Name', 'title'), ...properties] });
    return this;
  }

  add(...rows: RowRecord[]): this {
    for (const r of rows) this.rows.set(r.id, r);
    return this;
  }

  row(id: string): RowRecord | undefined {
    return this.rows.get(id);
  }

  database(id: string): FormulaDatabase | undefined {
    return this.dbs.get(id);
  }

  person(id: string) {
    return id === 'u1' ? { id, name: 'Ann' } : undefined;
  }

  now(): number {
    return this.clock;
  }
}

function cell(source: Fixture, rowId: string, propertyId: string): { value: ComputedValue; error?: string } {
  const c = new FormulaComputer(source);
  return read(c, source, rowId, propertyId);
}

function read(c: FormulaComputer, source: Fixture, rowId: string, propertyId: string): { value: ComputedValue; error?: string } {
  const r = source.rows.get(rowId);
  const p = r && source.dbs.get(r.databaseId)?.properties.find((x) => x.id === propertyId);
  if (!r || !p) throw new Error('no such cell');
  const value = c.value(r, p);
  const error = c.error(r, p)?.message;
  return error === undefined ? { value } : { value, error };
}

const tasks = () =>
  new Fixture()
    .db('tasks', [
      prop('hours', 'Hours', 'number'),
      prop('done', 'Done', 'checkbox'),
      prop('stage', 'Stage', 'select', { options: [{ id: 'o1', name: 'Draft', color: 'gray' }] }),
      prop('owner', 'Owner', 'person'),
      prop('parent', 'Parent', 'relation', { relation: { databaseId: 'projects', relatedPropertyId: null, limit: 'none' } }),
      formula('double', 'Double', 'prop("Hours") * 2'),
      formula('label', 'Label', 'prop("Name") + ": " + prop("stage") + " by " + prop("Owner").first().name()'),
      formula('broken', 'Broken', 'prop("Hours") / 0'),
      formula('ref', 'Ref', 'prop("Broken") + 1'),
      formula('a', 'A', 'prop("B") + 1'),
      formula('b', 'B', 'prop("A") + 1'),
      formula('self', 'Self', 'prop("Self")'),
      formula('empty', 'Empty', ''),
      formula('typo', 'Typo', 'prop("Hours") + today()'),
      formula('project', 'Project', 'prop("Parent").first().prop("Code")'),
      formula('when', 'When', 'today()'),
      formula('slow', 'Slow', 'repeat("x", 500).split("").map(repeat("y", 500).split("").map(current)).length()'),
    ])
    .db('projects', [
      prop('code', 'Code', 'text'),
      prop('tasks', 'Tasks', 'relation', { relation: { databaseId: 'tasks', relatedPropertyId: null, limit: 'none' } }),
      formula('total', 'Total', 'prop("Tasks").prop("Hours").sum()'),
      prop('sum', 'Sum', 'rollup', { rollup: { relationPropertyId: 'tasks', targetPropertyId: 'hours', fn: 'sum' } }),
      prop('all', 'All', 'rollup', { rollup: { relationPropertyId: 'tasks', targetPropertyId: 'stage', fn: 'show_original' } }),
      prop('uniq', 'Uniq', 'rollup', { rollup: { relationPropertyId: 'tasks', targetPropertyId: 'stage', fn: 'show_unique' } }),
      prop('lost', 'Lost', 'rollup', { rollup: { relationPropertyId: 'gone', targetPropertyId: 'hours', fn: 'sum' } }),
      prop('aim', 'Aim', 'rollup', { rollup: { relationPropertyId: 'tasks', targetPropertyId: 'gone', fn: 'sum' } }),
      prop('none', 'None', 'rollup'),
    ])
    .add(
      row('t1', 'tasks', { hours: 3, stage: 'o1', owner: ['u1'], parent: ['p1'] }, 'Write'),
      row('t2', 'tasks', { hours: 4, stage: 'o1', parent: ['p1'] }, 'Edit'),
      row('t3', 'tasks', {}, ''),
      row('p1', 'projects', { code: 'P-1', tasks: ['t1', 'gone', 't2', 't3'] }, 'Launch'),
    );

describe('FormulaComputer', () => {
  it.each([
    ['t1', 'double', 6],
    ['t1', 'label', 'Write: Draft by Ann'],
    ['t1', 'project', 'P-1'],
    ['p1', 'total', 7],
    ['p1', 'all', ['Draft', 'Draft']],
    ['p1', 'uniq', ['Draft']],
    ['t1', 'stage', 'Draft'],
    ['t1', 'parent', [pageValue('p1', 'Launch')]],
    ['t3', 'double', null],
  ])('computes %s.%s', (rowId, propertyId, expected) => {
    expect(cell(tasks(), rowId, propertyId)).toEqual({ value: expected });
  });

  it.each([
    ['t1', 'broken', 'Division by zero'],
    ['t1', 'a', 'This formula depends on itself'],
    ['t1', 'b', 'This formula depends on itself'],
    ['t1', 'self', 'This formula depends on itself'],
    ['t1', 'empty', 'Formula is empty'],
    ['t1', 'typo', 'Use dateAdd() to add time to a date'],
    ['t1', 'slow', 'Formula takes too long to compute'],
    ['p1', 'lost', 'Choose a relation for this rollup'],
    ['p1', 'none', 'Choose a relation for this rollup'],
    ['p1', 'aim', 'Choose a property to roll up'],
    ['t3', 'project', '.prop() works on pages from a relation, got an empty value'],
  ])('records the error of %s.%s', (rowId, propertyId, message) => {
    expect(cell(tasks(), rowId, propertyId)).toEqual({ value: null, error: message });
  });

  it('reports a cycle on every formula of it, whichever is read first', () => {
    const source = tasks();
    const c = new FormulaComputer(source);
    expect(read(c, source, 't2', 'b').error).toBe('This formula depends on itself');
    expect(read(c, source, 't2', 'a').error).toBe('This formula depends on itself');
  });

  it('does not spread other errors: a formula reading a failing one sees an empty value', () => {
    expect(cell(tasks(), 't1', 'ref')).toEqual({ value: 1 });
  });

  it('rolls up through the aggregate it is given, over the rows that exist', () => {
    const source = tasks();
    const seen: [string, ComputedValue[]][] = [];
    const c = new FormulaComputer(source, (fn, values) => {
      seen.push([fn, [...values]]);
      return values.length;
    });
    const p1 = source.rows.get('p1') as RowRecord;
    const sum = source.dbs.get('projects')?.properties.find((p) => p.id === 'sum') as PropertyRecord;
    expect(c.value(p1, sum)).toBe(3);
    expect(seen).toEqual([['sum', [3, 4, null]]]);
  });

  it('computes each cell once per computer', () => {
    const source = tasks();
    const c = new FormulaComputer(source);
    expect(read(c, source, 'p1', 'all').value).toBe(read(c, source, 'p1', 'all').value);
  });

  it('gives a view the same record each time it reads a date', () => {
    const source = new Fixture().db('d', [prop('due', 'Due', 'date'), formula('next', 'Next', 'dateAdd(prop("Due"), 1, "days")')]);
    source.add(row('r', 'd', { due: { start: '2026-03-01' } }));
    const c = new FormulaComputer(source);
    for (const id of ['due', 'next']) expect(read(c, source, 'r', id).value).toBe(read(c, source, 'r', id).value);
  });

  it('finds properties by name and relations by stored order', () => {
    const source = tasks();
    const c = new FormulaComputer(source);
    expect(c.byName('t1', 'HOURS')).toBe(3);
    expect(c.byName('t1', 'Nope')).toBeUndefined();
    expect(c.byName('gone', 'Hours')).toBeUndefined();
    const p1 = source.rows.get('p1') as RowRecord;
    const rel = source.dbs.get('projects')?.properties.find((p) => p.id === 'tasks') as PropertyRecord;
    expect(c.related(p1, rel).map((r) => r.id)).toEqual(['t1', 't2', 't3']);
  });

  it('runs a formula of stored values row after row afresh, keeping the records it returns', () => {
    const rows = Array.from({ length: 60_000 }, (_, i) => row(`r${i}`, 'd', { n: i % 5 }));
    const source = new Fixture()
      .db('d', [prop('n', 'N', 'number'), formula('q', 'Q', '10 / prop("N")'), formula('l', 'L', '[prop("N"), 2]'), formula('m', 'M', 'prop("L")')])
      .add(...rows);
    const c = new FormulaComputer(source);
    const q = source.dbs.get('d')!.properties.find((p) => p.id === 'q')!;
    // Each row has its own step budget and its own error: more rows than one budget covers.
    const values = rows.map((r) => c.value(r, q));
    expect(values.slice(0, 6)).toEqual([null, 10, 5, 10 / 3, 2.5, null]);
    expect(values[59_999]).toBe(2.5);
    expect([c.error(rows[0]!, q)?.message, c.error(rows[1]!, q)]).toEqual(['Division by zero', undefined]);
    // A list read through another formula first, then directly, is one record.
    expect(read(c, source, 'r3', 'm').value).toBe(read(c, source, 'r3', 'l').value);
    expect(read(c, source, 'r4', 'l').value).toBe(read(c, source, 'r4', 'l').value);
  });

  it('keeps the arguments of each call apart when a formula computes itself on a related row inside them', () => {
    const source = new Fixture()
      .db('d', [
        prop('up', 'Up', 'relation', { relation: { databaseId: 'd', relatedPropertyId: null, limit: 'none' } }),
        prop('n', 'N', 'number'),
        formula('path', 'Path', 'concat(prop("Name"), prop("Up").map(current.prop("Path")).join(""), "/")'),
        formula('tenth', 'Tenth', 'round(10 / prop("N"), 1)'),
      ])
      .add(row('a', 'd', { up: ['b'], n: 0 }, 'a'), row('b', 'd', { up: ['c'], n: 3 }, 'b'), row('c', 'd', { n: 4 }, 'c'));
    const c = new FormulaComputer(source);
    expect(['a', 'b', 'c'].map((id) => read(c, source, id, 'path').value)).toEqual(['abc///', 'bc//', 'c/']);
    // A call whose argument failed gives back no argument list; the next call makes its own.
    expect(['a', 'b', 'c', 'b'].map((id) => read(c, source, id, 'tenth'))).toEqual([
      { value: null, error: 'Division by zero' }, { value: 3.3 }, { value: 2.5 }, { value: 3.3 },
    ]);
  });

  it('keeps now while the day lasts and renews it, with every value, when the day changes', () => {
    const source = tasks();
    const c = new FormulaComputer(source);
    const made = c.now;
    expect(read(c, source, 't1', 'when').value).toEqual(dateValue(new Date(2026, 2, 4).getTime()));
    source.clock += 3_600_000;
    expect(read(c, source, 't1', 'when').value).toEqual(dateValue(new Date(2026, 2, 4).getTime()));
    expect(c.now).toBe(made);
    source.clock = new Date(2026, 2, 5, 0, 1).getTime();
    expect(read(c, source, 't1', 'when').value).toEqual(dateValue(new Date(2026, 2, 5).getTime()));
    expect(c.now).toBe(source.clock);
  });

  it('clears its bookkeeping when something other than a formula error is thrown', () => {
    const source = tasks();
    const c = new FormulaComputer(source);
    const realRow = source.row.bind(source);
    let broken = true;
    source.row = (id) => {
      if (broken && id === 'p1') throw new Error('store failure');
      return realRow(id);
    };
    expect(() => read(c, source, 't1', 'project')).toThrow('store failure');
    broken = false;
    expect(read(c, source, 't1', 'project')).toEqual({ value: 'P-1' });
  });
});

// Heavy work: the timeout is room for a loaded machine, not a measure of speed.
describe('long chains of references', { timeout: 60_000 }, () => {
  // Each row adds its amount to the running total of the row before it.
  function ledger(n: number, wrap = 0): Fixture {
    const expression = 'prop("Previous").map(current.prop("Total")).sum() + prop("Amount")';
    const source = new Fixture().db('ledger', [
      prop('amount', 'Amount', 'number'),
      prop('prev', 'Previous', 'relation', { relation: { databaseId: 'ledger', relatedPropertyId: null, limit: 'one' } }),
      formula('total', 'Total', 'abs('.repeat(wrap) + expression + ')'.repeat(wrap)),
    ]);
    for (let i = 0; i < n; i++) source.add(row(`r${i}`, 'ledger', { amount: 1, prev: i > 0 ? [`r${i - 1}`] : [] }));
    return source;
  }

  it('computes a running total thousands of rows deep, starting from the far end', () => {
    const source = ledger(5000);
    const c = new FormulaComputer(source);
    expect(read(c, source, 'r4999', 'total')).toEqual({ value: 5000 });
    expect(read(c, source, 'r2500', 'total')).toEqual({ value: 2501 });
  });

  it('does the same when every formula on the chain is itself deeply nested', () => {
    const source = ledger(300, 180);
    expect(cell(source, 'r299', 'total')).toEqual({ value: 300 });
  });

  // Formula properties f0 … f(n-1), each reading the next; the last reads f(loopTo), or nothing.
  function chain(n: number, loopTo?: number): Fixture {
    const next = (i: number) => (i + 1 < n ? `f${i + 1}` : loopTo === undefined ? undefined : `f${loopTo}`);
    const properties = Array.from({ length: n }, (_, i) => {
      const target = next(i);
      return formula(`f${i}`, `f${i}`, target ? `prop("${target}") + 1` : '1');
    });
    return new Fixture().db('d', properties).add(row('r', 'd'));
  }

  it.each([
    ['a ring of 101 formulas', 101, 0, 0],
    ['a chain of 150 formulas ending in a ring of 101', 251, 150, 0],
    ['a chain of 150 formulas ending in a ring of 2', 152, 150, 0],
    ['a ring of 250 formulas, read from its middle', 250, 0, 125],
  ])('ends %s with the cycle error on every cell that reads it', (_label, n, loopTo, first) => {
    const source = chain(n, loopTo);
    const c = new FormulaComputer(source);
    expect(read(c, source, 'r', `f${first}`)).toEqual({ value: null, error: 'This formula depends on itself' });
    for (let i = 0; i < n; i++) expect(read(c, source, 'r', `f${i}`).error).toBe('This formula depends on itself');
  });

  it('ends a ring of 101 related rows with the cycle error', () => {
    const source = ledger(101);
    source.add(row('r0', 'ledger', { amount: 1, prev: ['r100'] }));
    const c = new FormulaComputer(source);
    for (let i = 0; i < 101; i++) expect(read(c, source, `r${i}`, 'total')).toEqual({ value: null, error: 'This formula depends on itself' });
  });

  it('computes an acyclic chain of 5 000 formula properties', () => {
    const source = chain(5000);
    expect(cell(source, 'r', 'f0')).toEqual({ value: 5000 });
  });
});

describe('propertyInfos', () => {
  it('gives every property its formula type', () => {
    const db: FormulaDatabase = {
      id: 'd',
      properties: [
        prop('title', 'Name', 'title'),
        prop('st', 'Stage', 'status'),
        prop('n', 'N', 'number'),
        prop('ms', 'Tags', 'multi_select'),
        prop('f', 'Files', 'files'),
        prop('ct', 'Created', 'created_time'),
        prop('cb', 'Creator', 'created_by'),
        prop('cx', 'Check', 'checkbox'),
        prop('bt', 'Press', 'button'),
        prop('u1', 'Id', 'unique_id', { uniqueId: { prefix: '' } }),
        prop('u2', 'Code', 'unique_id', { uniqueId: { prefix: 'T' } }),
        prop('r1', 'Latest', 'rollup', { rollup: { relationPropertyId: 'x', targetPropertyId: 'y', fn: 'latest' } }),
        prop('r2', 'Count', 'rollup', { rollup: { relationPropertyId: 'x', targetPropertyId: 'y', fn: 'date_range' } }),
        prop('r3', 'List', 'rollup'),
        formula('f1', 'Twice', 'prop("N") * 2'),
        formula('f2', 'Text', 'prop("Twice") + "!"'),
        formula('f3', 'Loop', 'prop("Loop2")'),
        formula('f4', 'Loop2', 'prop("Loop")'),
      ],
    };
    expect(propertyInfos(db).map((p) => `${p.name}:${p.type}`)).toEqual([
      'Name:text', 'Stage:text', 'N:number', 'Tags:list', 'Files:list', 'Created:date', 'Creator:person', 'Check:boolean',
      'Press:empty', 'Id:number', 'Code:text', 'Latest:date', 'Count:number', 'List:list', 'Twice:number', 'Text:text',
      'Loop:any', 'Loop2:any',
    ]);
    expect(formulaTypeOf(db, db.properties[15] as PropertyRecord)).toBe('text');
  });
});
