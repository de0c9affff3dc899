import { asList, isList, propertyValue, startOfDay, valueReader, valueText, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
import { analyseFormula, type Analysis } from './analyse';
import { compileFormula, EVALUATION_TOO_DEEP, FormulaRunner, runFormula, type EvaluationContext, type EvaluationResult, type FormulaProgram } from './evaluate';
import { FormulaFailure, type FormulaError } from './formulaError';
import { propertyInfos, type FormulaDatabase } from './propertyInfos';
import { CellTable, cellKey, DIRECT_TYPES, isLeaf, PLAIN_TYPES, type Cell } from './cells';
import { findByName, type PropertyInfo } from './typeCheck';

/** What the computer reads from the database store: rows, databases, persons and the clock. */
export interface FormulaSource {
  /** The row record of a page that exists, is not in the trash and is a row or a template. */
  row(id: string): RowRecord | undefined;
  database(id: string): FormulaDatabase | undefined;
  person(id: string): { readonly id: string; readonly name: string } | undefined;
  /** The current instant. */
  now(): number;
}

/** Summarises the values of a rollup's related rows by a calculation id other than the two listing ones. */
export type RollupAggregate = (fn: string, values: readonly ComputedValue[]) => ComputedValue;

/** The error of every formula on a cycle of references. */
export const CYCLE_ERROR: FormulaError = Object.freeze({ message: 'This formula depends on itself', span: { from: 0, to: 0 } });

/** How many cells may be computing at once, each waiting for the one it reads. */
export const MAX_CELL_DEPTH = 100;

// Thrown through every cell of a long chain on each retry: made once, as building an exception
// (its stack trace) costs more than the cell.
const CYCLE_FAILURE = new FormulaFailure(CYCLE_ERROR);
const TOO_DEEP_FAILURE = new FormulaFailure(EVALUATION_TOO_DEEP);

const NO_RELATION: FormulaError = Object.freeze({ message: 'Choose a relation for this rollup', span: { from: 0, to: 0 } });
const NO_TARGET: FormulaError = Object.freeze({ message: 'Choose a property to roll up', span: { from: 0, to: 0 } });

// A formula that computes a text, number or true/false value in fewer steps than this, reading
// only stored values, is computed again when read again: cheaper than keeping it. Anything
// else is kept, so a value that is a record or list keeps its identity and shared work is
// done once.
const CHEAP_STEPS = 64;

interface DatabaseFacts {
  readonly infos: readonly PropertyInfo[];
  readonly properties: readonly PropertyRecord[];
  /** Properties by exact name; other spellings fall back to a search ignoring case. */
  readonly byName: ReadonlyMap<string, PropertyRecord>;
  /** Readers of the properties of byName whose values are read straight off the row. */
  readonly direct: ReadonlyMap<string, (row: RowRecord) => ComputedValue>;
  /** Formulas by property id, analysed and compiled once per computer, not once per row. */
  readonly formulas: Map<string, CompiledFormula>;
}

interface LeafFormula {
  readonly databaseId: string;
  readonly context: LeafContext;
  readonly runner: FormulaRunner;
  /** The formula's kept values by row: the cache's own table of them, shared with every other path. */
  readonly kept: Map<string, ComputedValue>;
}

interface CompiledFormula {
  readonly analysis: Analysis;
  readonly program: FormulaProgram | null;
  /** Whether it reads nothing but stored values of its own row, so it can be on no cycle. */
  readonly leaf: boolean;
}

// What a formula of one row reads: the row being computed is at hand; other rows (related
// pages) go through the store.
class CellContext implements EvaluationContext {
  readonly rowId: string;
  readonly now: number;

  constructor(
    private readonly computer: FormulaComputer,
    private readonly row: RowRecord,
    private readonly facts: DatabaseFacts,
  ) {
    this.rowId = row.id;
    this.now = computer.now;
  }

  lookup(rowId: string, name: string): ComputedValue | undefined {
    return rowId === this.rowId ? this.computer.own(this.row, this.facts, name) : this.computer.byName(rowId, name);
  }
}

// What a leaf formula reads: one context per formula, moved from row to row, since a leaf
// reads only stored values and so is never computed from inside itself. Its prop() calls read
// the row through readers of their own; the lookup serves only what they do not cover.
// Leaves are made again when the computer's instant changes, so the instant is fixed here.
class LeafContext implements EvaluationContext {
  row: RowRecord | null = null;
  rowId = '';
  readonly now: number;

  constructor(
    private readonly computer: FormulaComputer,
    private readonly facts: DatabaseFacts,
  ) {
    this.now = computer.now;
  }

  lookup(rowId: string, name: string): ComputedValue | undefined {
    return rowId === this.rowId ? this.computer.own(this.row as RowRecord, this.facts, name) : this.computer.byName(rowId, name);
  }
}

/**
 * Computes every property value of every row for one workspace version, caching each cell
 * once, recording formula errors instead of throwing them, and detecting cycles.
 */
export class FormulaComputer {
  private cache = new CellTable<ComputedValue>();
  private errors = new CellTable<FormulaError>();
  // The cells being computed, outermost first: each waits for the one after it.
  private readonly stackRows: string[] = [];
  private readonly stackProperties: string[] = [];
  private facts = new Map<string, DatabaseFacts>();
  private instant: number;
  private dayStart = 0;
  private dayEnd = 0;
  // Cells whose chain of references ran deeper than the stack allows, deepest first.
  private deepChain: Cell[] | null = null;
  // Cells put off by earlier retries of one deep chain, outermost first (see settle).
  private readonly waiting: Cell[] = [];
  private readonly waitingKeys = new Set<string>();
  private leaves = new Map<PropertyRecord, LeafFormula | null>();
  // The last property read from outside and its leaf: a view reads a column row after row.
  private lastProperty: PropertyRecord | null = null;
  private lastLeaf: LeafFormula | null = null;
  // Counts cells computed (not read straight off a row), so a cell can tell whether it read any.
  private computedCells = 0;
  private readonly run = { steps: 0 };

  constructor(
    private readonly source: FormulaSource,
    private readonly aggregate?: RollupAggregate,
  ) {
    this.instant = source.now();
    this.setDay();
  }

  /** The instant "now()" and relative dates use: fixed when the computer was made, renewed when the day changes. */
  get now(): number {
    return this.instant;
  }

  /** The computed value of a property of a row; errors are recorded (see `error`), and the value is then empty. */
  value(row: RowRecord, property: PropertyRecord): ComputedValue {
    if (this.stackRows.length > 0) return this.cell(row, property);
    this.checkDay();
    // A view reads a column row after row: the leaf of the last property read comes first.
    const last = this.lastLeaf;
    if (property === this.lastProperty && last !== null && last.databaseId === row.databaseId) return this.leaf(row, property, last);
    const v = this.cell(row, property);
    return this.deepChain ? this.settle({ row, property }) : v;
  }

  /** The formula error of a cell, or undefined when it has none. */
  error(row: RowRecord, property: PropertyRecord): FormulaError | undefined {
    this.value(row, property);
    return this.errors.get(row.id, property.id);
  }

  /** The value of a property named (exactly, else ignoring case) of a row, or undefined when either does not exist. */
  byName(rowId: string, name: string): ComputedValue | undefined {
    const row = this.source.row(rowId);
    const facts = row && this.databaseFacts(row.databaseId);
    return row && facts ? this.named(row, facts, name) : undefined;
  }

  private named(row: RowRecord, facts: DatabaseFacts, name: string): ComputedValue | undefined {
    const property = facts.byName.get(name) ?? findByName(facts.properties, name);
    return property ? this.value(row, property) : undefined;
  }

  /** The rows that a relation property of a row links to and that exist, in stored order. */
  related(row: RowRecord, property: PropertyRecord): RowRecord[] {
    return asList(row.values[property.id]).flatMap((id) => {
      const r = typeof id === 'string' ? this.source.row(id) : undefined;
      return r ? [r] : [];
    });
  }

  // A workspace left open past midnight must not keep yesterday as today.
  private checkDay(): void {
    const t = this.source.now();
    if (t < this.dayStart || t >= this.dayEnd) this.newDay(t);
  }

  private newDay(t: number): void {
    this.instant = t;
    this.setDay();
    this.cache = new CellTable();
    this.leaves = new Map();
    this.lastProperty = null;
    this.lastLeaf = null;
    this.errors = new CellTable();
  }

  private setDay(): void {
    this.dayStart = startOfDay(this.instant);
    const next = new Date(this.dayStart);
    next.setDate(next.getDate() + 1);
    this.dayEnd = next.getTime();
  }

  // A chain of references too long for the stack is computed again from its far end, so every
  // cell on it finds the next one cached: each retry settles one stack-full of the chain. The
  // cells put off wait outermost first, each for the next; reaching one of them again is a
  // cycle, and a retry that cannot get past its own cell is too deep to compute at all.
  private settle(root: Cell): ComputedValue {
    const waiting = this.waiting;
    try {
      for (;;) {
        const chain = this.deepChain;
        this.deepChain = null;
        if (chain) {
          for (let i = chain.length - 1; i >= 0; i--) {
            const c = chain[i] as Cell;
            waiting.push(c);
            this.waitingKeys.add(cellKey(c));
          }
        }
        const top = waiting.pop();
        if (!top) break;
        this.waitingKeys.delete(cellKey(top));
        this.cell(top.row, top.property);
        const again = this.deepChain as Cell[] | null;
        if (again && again.length === 1) {
          this.deepChain = null;
          this.fail(top, EVALUATION_TOO_DEEP);
        }
        if (!again && this.errors.get(top.row.id, top.property.id) === CYCLE_ERROR) {
          // Every cell still waiting reads, at some remove, the one that found the cycle.
          for (const c of waiting) this.fail(c, CYCLE_ERROR);
          waiting.length = 0;
          this.waitingKeys.clear();
        }
      }
    } finally {
      waiting.length = 0;
      this.waitingKeys.clear();
      this.deepChain = null;
    }
    return this.cell(root.row, root.property);
  }

  private fail(c: Cell, error: FormulaError): void {
    this.errors.set(c.row.id, c.property.id, error);
    this.cache.set(c.row.id, c.property.id, null);
  }

  private databaseFacts(id: string): DatabaseFacts | undefined {
    const known = this.facts.get(id);
    if (known) return known;
    const db = this.source.database(id);
    if (!db) return undefined;
    const byName = new Map<string, PropertyRecord>();
    for (const p of db.properties) if (!byName.has(p.name)) byName.set(p.name, p);
    const direct = new Map([...byName].filter(([, p]) => DIRECT_TYPES.has(p.type)).map(([name, p]) => [name, valueReader(p, this.source)]));
    const facts = { infos: propertyInfos(db), properties: db.properties, byName, direct, formulas: new Map<string, CompiledFormula>() };
    this.facts.set(id, facts);
    return facts;
  }

  private onStack(rowId: string, propertyId: string): boolean {
    for (let i = 0; i < this.stackRows.length; i++) {
      if (this.stackRows[i] === rowId && this.stackProperties[i] === propertyId) return true;
    }
    return false;
  }

  private cell(row: RowRecord, property: PropertyRecord): ComputedValue {
    if (property.type === 'formula' && this.stackRows.length === 0) {
      const leaf = this.leafOf(row, property);
      if (leaf) return this.leaf(row, property, leaf);
    } else if (PLAIN_TYPES.has(property.type)) return propertyValue(row, property, this.source);
    if (this.cache.has(property.id)) {
      const hit = this.cache.get(row.id, property.id);
      if (hit !== undefined) return hit;
    }
    if (this.onStack(row.id, property.id) || (this.waitingKeys.size > 0 && this.waitingKeys.has(cellKey({ row, property })))) {
      this.errors.set(row.id, property.id, CYCLE_ERROR);
      throw CYCLE_FAILURE;
    }
    if (this.stackRows.length >= MAX_CELL_DEPTH) throw TOO_DEEP_FAILURE;
    const computedBefore = ++this.computedCells;
    this.run.steps = CHEAP_STEPS;
    this.stackRows.push(row.id);
    this.stackProperties.push(property.id);
    let value: ComputedValue = null;
    try {
      const result = this.compute(row, property);
      if ('value' in result) {
        value = result.value;
        const cheap = this.run.steps < CHEAP_STEPS && this.computedCells === computedBefore;
        if (cheap && (value === null || typeof value !== 'object')) return value;
      } else if (result.error === EVALUATION_TOO_DEEP) {
        // Not settled here: the cell is computed again once the chain below it is cached.
        (this.deepChain ??= []).push({ row, property });
        if (this.stackRows.length > 1) throw TOO_DEEP_FAILURE;
        return null;
      } else {
        this.errors.set(row.id, property.id, result.error);
        if (result.error === CYCLE_ERROR && this.stackRows.length > 1) {
          this.cache.set(row.id, property.id, null);
          throw CYCLE_FAILURE;
        }
      }
    } finally {
      this.stackRows.pop();
      this.stackProperties.pop();
    }
    this.cache.set(row.id, property.id, value);
    return value;
  }

  private compute(row: RowRecord, property: PropertyRecord): EvaluationResult {
    switch (property.type) {
      case 'formula':
        return this.formula(row, property);
      case 'rollup':
        return this.rollup(row, property);
      default:
        return { value: propertyValue(row, property, this.source) };
    }
  }

  private compiled(facts: DatabaseFacts, property: PropertyRecord): CompiledFormula {
    let compiled = facts.formulas.get(property.id);
    if (!compiled) {
      const analysis = analyseFormula(property.formula?.expression ?? '', facts.infos);
      const ok = analysis.ast !== null && analysis.errors.length === 0;
      compiled = {
        analysis,
        program: ok && analysis.ast ? compileFormula(analysis.ast) : null,
        leaf: ok && analysis.ast !== null && isLeaf(analysis.ast, facts.properties),
      };
      facts.formulas.set(property.id, compiled);
    }
    return compiled;
  }

  private formula(row: RowRecord, property: PropertyRecord): EvaluationResult {
    const facts = this.databaseFacts(row.databaseId);
    if (!facts) return { value: null };
    const compiled = this.compiled(facts, property);
    // An analysis without a tree always carries its parse error.
    if (!compiled.program) return { error: compiled.analysis.errors[0] as FormulaError };
    return runFormula(compiled.program, new CellContext(this, row, facts), this.run);
  }

  // A leaf formula read from outside needs no stack and no cycle check; a cheap text, number or
  // true/false result is not kept (see CHEAP_STEPS).
  // One lookup per read from outside: is this formula a leaf, and its compiled form.
  private leafOf(row: RowRecord, property: PropertyRecord): LeafFormula | null {
    if (property === this.lastProperty) {
      const last = this.lastLeaf;
      return last && last.databaseId === row.databaseId ? last : null;
    }
    let leaf = this.leaves.get(property);
    if (leaf === undefined) {
      const facts = this.databaseFacts(row.databaseId);
      const compiled = facts && this.compiled(facts, property);
      if (facts && compiled?.leaf && compiled.analysis.ast) {
        const context = new LeafContext(this, facts);
        // Its prop() calls read the stored values of the row with no name lookup.
        const program = compileFormula(compiled.analysis.ast, (name) => facts.direct.get(name));
        leaf = { databaseId: row.databaseId, context, runner: new FormulaRunner(program, context), kept: this.cache.rows(property.id) };
      } else leaf = null;
      this.leaves.set(property, leaf);
    }
    this.lastProperty = property;
    this.lastLeaf = leaf;
    return leaf && leaf.databaseId === row.databaseId ? leaf : null;
  }

  private leaf(row: RowRecord, property: PropertyRecord, { context, runner, kept }: LeafFormula): ComputedValue {
    // Most leaves keep nothing (cheap values are computed again), so most reads skip the table.
    if (kept.size > 0) {
      const hit = kept.get(row.id);
      if (hit !== undefined) return hit;
    }
    context.row = row;
    context.rowId = row.id;
    const value = runner.value(row);
    if (runner.error) {
      this.errors.set(row.id, property.id, runner.error);
      this.cache.set(row.id, property.id, null);
      return null;
    }
    if (runner.steps >= CHEAP_STEPS || (value !== null && typeof value === 'object')) this.cache.set(row.id, property.id, value);
    return value;
  }

  /** A property of the row being computed, by name: stored values are read straight off the row. */
  own(row: RowRecord, facts: DatabaseFacts, name: string): ComputedValue | undefined {
    const read = facts.direct.get(name);
    return read ? read(row) : this.named(row, facts, name);
  }

  private rollup(row: RowRecord, property: PropertyRecord): EvaluationResult {
    const settings = property.rollup;
    const facts = this.databaseFacts(row.databaseId);
    const relation = settings && facts?.properties.find((p) => p.id === settings.relationPropertyId);
    if (!settings || !relation || relation.type !== 'relation') return { error: NO_RELATION };
    const target = relation.relation && this.databaseFacts(relation.relation.databaseId)?.properties.find((p) => p.id === settings.targetPropertyId);
    if (!target) return { error: NO_TARGET };
    const values = this.related(row, relation).map((r) => this.value(r, target));
    const fn = settings.fn || 'show_original';
    if (fn !== 'show_original' && fn !== 'show_unique') return { value: this.aggregate ? this.aggregate(fn, values) : null };
    const items = values.flatMap((v) => (isList(v) ? v : [v])).filter((v) => v !== null);
    if (fn === 'show_original') return { value: items };
    const seen = new Set<string>();
    return {
      value: items.filter((v) => {
        const text = valueText(v);
        if (seen.has(text)) return false;
        seen.add(text);
        return true;
      }),
    };
  }
}
