import { RegExpParser, type AST } from '@eslint-community/regexpp';
import { canonicalUnit, type Instruction, type Program, type UnitTest } from './program';

interface Modes {
  readonly ignoreCase: boolean;
  readonly multiline: boolean;
  readonly dotAll: boolean;
}

type Mutable<T> = { -readonly [K in keyof T]: T[K] };

// Sets are tested by the platform's own engine one code unit at a time (which cannot
// backtrack), so classes, escapes and case folding mean exactly what they mean natively.
function nativeUnitTest(raw: string, modes: Modes): UnitTest {
  const re = new RegExp(`^(?:${raw})$`, (modes.ignoreCase ? 'i' : '') + (modes.dotAll ? 's' : ''));
  const ascii = new Int8Array(128);
  const other = new Map<number, boolean>();
  return (unit) => {
    if (unit < 128) {
      const known = ascii[unit] ?? 0;
      if (known !== 0) return known > 0;
      const result = re.test(String.fromCharCode(unit));
      ascii[unit] = result ? 1 : -1;
      return result;
    }
    let result = other.get(unit);
    if (result === undefined) {
      result = re.test(String.fromCharCode(unit));
      other.set(unit, result);
    }
    return result;
  };
}

class Compiler {
  readonly code: Mutable<Instruction>[] = [];
  readonly groupIndex = new Map<AST.CapturingGroup, number>();
  readonly names = new Map<string, number[]>();
  registers = 0;

  constructor(pattern: AST.Pattern) {
    const groups: AST.CapturingGroup[] = [];
    const collect = (n: AST.Node): void => {
      if (n.type === 'CapturingGroup') groups.push(n);
      if ('alternatives' in n) n.alternatives.forEach(collect);
      if ('elements' in n) (n.elements as AST.Node[]).forEach(collect);
      if (n.type === 'Quantifier') collect(n.element);
    };
    collect(pattern);
    groups.sort((a, b) => a.start - b.start);
    groups.forEach((g, i) => {
      this.groupIndex.set(g, i + 1);
      if (g.name !== null) this.names.set(g.name, [...(this.names.get(g.name) ?? []), i + 1]);
    });
  }

  private emit(inst: Instruction): number {
    this.code.push(inst as Mutable<Instruction>);
    return this.code.length - 1;
  }

  private patch<T extends Instruction['op']>(at: number, op: T, fields: Partial<Extract<Instruction, { op: T }>>): void {
    const inst = this.code[at];
    if (!inst || inst.op !== op) throw new Error(`Pattern compiler expected ${op} at ${at}`);
    Object.assign(inst, fields);
  }

  alternatives(alts: readonly AST.Alternative[], back: boolean, modes: Modes): void {
    const jumps: number[] = [];
    alts.forEach((alt, i) => {
      const last = i === alts.length - 1;
      const split = last ? -1 : this.emit({ op: 'split', first: 0, second: 0 });
      if (!last) this.patch(split, 'split', { first: split + 1 });
      this.sequence(alt.elements, back, modes);
      if (!last) {
        jumps.push(this.emit({ op: 'jump', to: 0 }));
        this.patch(split, 'split', { second: this.code.length });
      }
    });
    for (const j of jumps) this.patch(j, 'jump', { to: this.code.length });
  }

  private sequence(elements: readonly AST.Element[], back: boolean, modes: Modes): void {
    const ordered = back ? [...elements].reverse() : elements;
    for (const e of ordered) this.element(e, back, modes);
  }

  private unitTest(e: AST.Node, modes: Modes): UnitTest | undefined {
    if (e.type === 'Character') {
      if (!modes.ignoreCase) return undefined;
      const canon = canonicalUnit(e.value);
      return (u) => u === e.value || canonicalUnit(u) === canon;
    }
    if (e.type === 'CharacterSet' || e.type === 'CharacterClass') return nativeUnitTest(e.raw, modes);
    return undefined;
  }

  private element(e: AST.Element, back: boolean, modes: Modes): void {
    switch (e.type) {
      case 'Character':
      case 'CharacterSet':
      case 'CharacterClass':
      case 'ExpressionCharacterClass': {
        const test = e.type === 'ExpressionCharacterClass' ? undefined : this.unitTest(e, modes);
        if (test) this.emit({ op: 'set', test, back });
        else if (e.type === 'Character') this.emit({ op: 'char', unit: e.value, back });
        else throw new Error('Pattern compiler met a Unicode-sets class');
        return;
      }
      case 'Assertion':
        if (e.kind === 'start') this.emit({ op: 'lineStart', multiline: modes.multiline });
        else if (e.kind === 'end') this.emit({ op: 'lineEnd', multiline: modes.multiline });
        else if (e.kind === 'word') this.emit({ op: 'word', negate: e.negate });
        else if (e.kind === 'lookahead' || e.kind === 'lookbehind') {
          const look = this.emit({ op: 'look', negate: e.negate, next: 0 });
          this.alternatives(e.alternatives, e.kind === 'lookbehind', modes);
          this.emit({ op: 'accept' });
          this.patch(look, 'look', { next: this.code.length });
        }
        return;
      case 'CapturingGroup': {
        const i = this.groupIndex.get(e) ?? 0;
        this.emit({ op: 'save', slot: back ? 2 * i + 1 : 2 * i });
        this.alternatives(e.alternatives, back, modes);
        this.emit({ op: 'save', slot: back ? 2 * i : 2 * i + 1 });
        return;
      }
      case 'Group':
        this.alternatives(e.alternatives, back, e.modifiers ? withModifiers(modes, e.modifiers) : modes);
        return;
      case 'Backreference': {
        const targets = Array.isArray(e.resolved) ? e.resolved : [e.resolved];
        const groups = targets.map((g) => this.groupIndex.get(g) ?? 0);
        this.emit({ op: 'backref', groups, back, ignoreCase: modes.ignoreCase });
        return;
      }
      case 'Quantifier':
        this.quantifier(e, back, modes);
        return;
    }
  }

  private quantifier(q: AST.Quantifier, back: boolean, modes: Modes): void {
    if (q.max === 0) return;
    if (q.min === 1 && q.max === 1) {
      this.element(q.element, back, modes);
      return;
    }
    const unit = q.element.type === 'Character' || q.element.type === 'CharacterSet' || q.element.type === 'CharacterClass';
    if (unit && q.greedy && !back) {
      const test = this.unitTest(q.element, modes) ?? exactUnit((q.element as AST.Character).value);
      this.emit({ op: 'run', test, min: q.min, max: q.max });
      return;
    }
    const inner = [...this.groupIndex.entries()].filter(([g]) => g.start >= q.start && g.end <= q.end).map(([, i]) => i);
    const reg = this.registers++;
    this.emit({ op: 'repeatInit', reg });
    const head = this.emit({ op: 'repeat', reg, min: q.min, max: q.max, greedy: q.greedy, exit: 0 });
    const clearFrom = inner.length ? 2 * Math.min(...inner) : 0;
    const clearTo = inner.length ? 2 * Math.max(...inner) + 2 : 0;
    this.emit({ op: 'iterate', reg, clearFrom, clearTo });
    this.element(q.element, back, modes);
    this.emit({ op: 'iterated', reg, min: q.min, head });
    this.patch(head, 'repeat', { exit: this.code.length });
  }
}

function exactUnit(value: number): UnitTest {
  return (u) => u === value;
}

function withModifiers(modes: Modes, m: AST.Modifiers): Modes {
  const set = (flag: 'ignoreCase' | 'multiline' | 'dotAll'): boolean => {
    if (m.add[flag]) return true;
    if (m.remove?.[flag]) return false;
    return modes[flag];
  };
  return { ignoreCase: set('ignoreCase'), multiline: set('multiline'), dotAll: set('dotAll') };
}

const parser = new RegExpParser({ ecmaVersion: 2025 });

/**
 * Compiles an ECMAScript pattern (no flags, as `new RegExp(pattern)` reads it) into a program
 * for the step-bounded matcher; throws a SyntaxError for a pattern the platform or the parser refuses.
 */
export function compilePattern(source: string): Program {
  // The platform decides what is valid; the parser then gives the same pattern its tree.
  new RegExp(source);
  const ast = parser.parsePattern(source, 0, source.length, { unicode: false, unicodeSets: false });
  const compiler = new Compiler(ast);
  compiler.alternatives(ast.alternatives, false, { ignoreCase: false, multiline: false, dotAll: false });
  compiler.code.push({ op: 'accept' });
  return {
    code: compiler.code,
    groups: compiler.groupIndex.size,
    names: compiler.names,
    registers: compiler.registers,
  };
}
