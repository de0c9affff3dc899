import { canonicalUnit, isLineTerminator, isWordUnit, type Program } from './program';

/** The work a match may still do, shared by every match of one formula cell. */
export interface StepBudget {
  left: number;
}

/** Thrown when a match runs out of its step budget. */
export class PatternTooSlow extends Error {
  constructor() {
    super('Pattern takes too many steps');
  }
}

// Backtrack stack entries, four numbers each: a choice point to resume, an undo record for a
// capture or a loop register, or a greedy run that gives back one code unit per retry.
const CHOICE = 0;
const UNDO_SLOT = 1;
const UNDO_COUNT = 2;
const UNDO_START = 3;
const RUN = 4;

/** Runs a compiled program over a text with a step budget; a machine is reused from one text to the next. */
export class PatternMachine {
  /** Capture positions: slot 2i is where group i starts, 2i + 1 where it ends; -1 is unset. */
  readonly slots: Int32Array;
  private readonly counts: Int32Array;
  private readonly starts: Int32Array;
  private readonly stack: number[] = [];
  private text = '';
  private budget: StepBudget = { left: 0 };

  constructor(private readonly program: Program) {
    this.slots = new Int32Array(2 * (program.groups + 1));
    this.counts = new Int32Array(program.registers);
    this.starts = new Int32Array(program.registers);
  }

  /** Sets the text to search and the budget to spend. */
  reset(text: string, budget: StepBudget): void {
    this.text = text;
    this.budget = budget;
  }

  /** The first match starting at or after `from`, leaving its captures in `slots`; false when there is none. */
  search(from: number): boolean {
    const first = this.program.code[0];
    for (let at = from; at <= this.text.length; at++) {
      if (first?.op === 'char' && !first.back) {
        at = this.text.indexOf(String.fromCharCode(first.unit), at);
        if (at < 0) return false;
      }
      this.slots.fill(-1);
      this.stack.length = 0;
      const end = this.run(0, at);
      if (end >= 0) {
        this.slots[0] = at;
        this.slots[1] = end;
        return true;
      }
    }
    return false;
  }

  private step(): void {
    if (--this.budget.left < 0) throw new PatternTooSlow();
  }

  private push(kind: number, a: number, b: number, c = 0): void {
    this.stack.push(kind, a, b, c);
  }

  private setSlot(slot: number, value: number): void {
    this.push(UNDO_SLOT, slot, this.slots[slot] ?? -1);
    this.slots[slot] = value;
  }

  // Pops back to the latest choice above `base`, undoing what was set since; returns the
  // [pc, pos] to resume at, or undefined when every choice above `base` is spent.
  private backtrack(base: number): [number, number] | undefined {
    const s = this.stack;
    while (s.length > base) {
      this.step();
      const c = s.pop() as number;
      const b = s.pop() as number;
      const a = s.pop() as number;
      const kind = s.pop() as number;
      switch (kind) {
        case CHOICE:
          return [a, b];
        case UNDO_SLOT:
          this.slots[a] = b;
          break;
        case UNDO_COUNT:
          this.counts[a] = b;
          break;
        case UNDO_START:
          this.starts[a] = b;
          break;
        case RUN:
          // a = resume pc, b = shortest end, c = current end.
          if (c - 1 > b) this.push(RUN, a, b, c - 1);
          return [a, c - 1];
      }
    }
    return undefined;
  }

  // Matches from pc at pos until an accept; returns the end position or -1.
  private run(startPc: number, startPos: number): number {
    const code = this.program.code;
    const text = this.text;
    const base = this.stack.length;
    let pc = startPc;
    let pos = startPos;
    for (;;) {
      this.step();
      const inst = code[pc];
      let ok = true;
      switch (inst?.op) {
        case undefined:
          return -1;
        case 'accept':
          return pos;
        case 'char':
        case 'set': {
          const at = inst.back ? pos - 1 : pos;
          const unit = at >= 0 && at < text.length ? text.charCodeAt(at) : -1;
          ok = unit >= 0 && (inst.op === 'char' ? unit === inst.unit : inst.test(unit));
          if (ok) pos = inst.back ? pos - 1 : pos + 1;
          pc++;
          break;
        }
        case 'run': {
          let end = pos;
          const limit = Math.min(text.length, inst.max === Infinity ? text.length : pos + inst.max);
          while (end < limit && inst.test(text.charCodeAt(end))) {
            this.step();
            end++;
          }
          ok = end - pos >= inst.min;
          if (ok && end - pos > inst.min) this.push(RUN, pc + 1, pos + inst.min, end);
          pos = end;
          pc++;
          break;
        }
        case 'split':
          this.push(CHOICE, inst.second, pos);
          pc = inst.first;
          break;
        case 'jump':
          pc = inst.to;
          break;
        case 'save':
          this.setSlot(inst.slot, pos);
          pc++;
          break;
        case 'lineStart':
          ok = pos === 0 || (inst.multiline && isLineTerminator(text.charCodeAt(pos - 1)));
          pc++;
          break;
        case 'lineEnd':
          ok = pos === text.length || (inst.multiline && isLineTerminator(text.charCodeAt(pos)));
          pc++;
          break;
        case 'word': {
          const before = pos > 0 && isWordUnit(text.charCodeAt(pos - 1));
          const after = pos < text.length && isWordUnit(text.charCodeAt(pos));
          ok = (before !== after) !== inst.negate;
          pc++;
          break;
        }
        case 'backref': {
          const end = this.backref(inst.groups, inst.back, inst.ignoreCase, pos);
          ok = end >= 0;
          if (ok) pos = end;
          pc++;
          break;
        }
        case 'look': {
          ok = this.look(pc + 1, pos, inst.negate);
          pc = inst.next;
          break;
        }
        case 'repeatInit':
          this.push(UNDO_COUNT, inst.reg, this.counts[inst.reg] ?? 0);
          this.counts[inst.reg] = 0;
          pc++;
          break;
        case 'repeat': {
          const count = this.counts[inst.reg] ?? 0;
          if (count < inst.min) pc++;
          else if (count >= inst.max) pc = inst.exit;
          else if (inst.greedy) {
            this.push(CHOICE, inst.exit, pos);
            pc++;
          } else {
            this.push(CHOICE, pc + 1, pos);
            pc = inst.exit;
          }
          break;
        }
        case 'iterate':
          this.push(UNDO_START, inst.reg, this.starts[inst.reg] ?? 0);
          this.starts[inst.reg] = pos;
          for (let s = inst.clearFrom; s < inst.clearTo; s++) if ((this.slots[s] ?? -1) !== -1) this.setSlot(s, -1);
          pc++;
          break;
        case 'iterated': {
          const count = this.counts[inst.reg] ?? 0;
          ok = !(count >= inst.min && pos === this.starts[inst.reg]);
          if (ok) {
            this.push(UNDO_COUNT, inst.reg, count);
            this.counts[inst.reg] = count + 1;
            pc = inst.head;
          }
          break;
        }
      }
      if (!ok) {
        const resume = this.backtrack(base);
        if (!resume) return -1;
        [pc, pos] = resume;
      }
    }
  }

  private backref(groups: readonly number[], back: boolean, ignoreCase: boolean, pos: number): number {
    const g = groups.find((i) => (this.slots[2 * i] ?? -1) >= 0 && (this.slots[2 * i + 1] ?? -1) >= 0);
    // A group that took no part matches the empty string.
    if (g === undefined) return pos;
    const from = this.slots[2 * g] as number;
    const len = (this.slots[2 * g + 1] as number) - from;
    const at = back ? pos - len : pos;
    if (at < 0 || at + len > this.text.length) return -1;
    for (let k = 0; k < len; k++) {
      this.step();
      const a = this.text.charCodeAt(from + k);
      const b = this.text.charCodeAt(at + k);
      if (a !== b && !(ignoreCase && canonicalUnit(a) === canonicalUnit(b))) return -1;
    }
    return back ? at : pos + len;
  }

  // Lookarounds are atomic: once the body has matched, its choices are dropped but its
  // captures stay (undoably), and a negative lookaround keeps none.
  private look(bodyPc: number, pos: number, negate: boolean): boolean {
    const before = this.slots.slice();
    const base = this.stack.length;
    const matched = this.run(bodyPc, pos) >= 0;
    this.stack.length = base;
    if (matched && !negate) {
      for (let s = 0; s < before.length; s++) {
        const now = this.slots[s] as number;
        if (now !== before[s]) this.push(UNDO_SLOT, s, before[s] as number);
      }
    } else this.slots.set(before);
    return matched !== negate;
  }
}
