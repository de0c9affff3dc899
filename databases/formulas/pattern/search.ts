import { compilePattern } from './compile';
import { PatternMachine, type StepBudget } from './machine';
import type { Program } from './program';

const CACHE_LIMIT = 500;
const programs = new Map<string, Program | null>();
// Matching never nests, so each program keeps one machine and its buffers for every text.
const machines = new WeakMap<Program, PatternMachine>();

/** The compiled program of a pattern (cached), or null when the pattern is not valid. */
export function patternProgram(source: string): Program | null {
  const hit = programs.get(source);
  if (hit !== undefined) return hit;
  let program: Program | null;
  try {
    program = compilePattern(source);
  } catch (e) {
    if (!(e instanceof SyntaxError)) throw e;
    program = null;
  }
  if (programs.size > CACHE_LIMIT) programs.clear();
  programs.set(source, program);
  return program;
}

function machineFor(program: Program): PatternMachine {
  let m = machines.get(program);
  if (!m) machines.set(program, (m = new PatternMachine(program)));
  return m;
}

/** One match: where it starts and ends, and each group's text (undefined for a group that took no part). */
export interface PatternMatch {
  readonly from: number;
  readonly to: number;
  readonly groups: readonly (string | undefined)[];
}

function matchAt(m: PatternMachine, text: string, groups: number): PatternMatch {
  const found: (string | undefined)[] = [];
  for (let g = 1; g <= groups; g++) {
    const a = m.slots[2 * g] ?? -1;
    const b = m.slots[2 * g + 1] ?? -1;
    found.push(a >= 0 && b >= 0 ? text.slice(a, b) : undefined);
  }
  return { from: m.slots[0] ?? 0, to: m.slots[1] ?? 0, groups: found };
}

/**
 * The matches of a program in a text, left to right and not overlapping (an empty match moves
 * on by one code unit), at most `limit` of them; throws PatternTooSlow when the budget runs out.
 */
export function findMatches(program: Program, text: string, budget: StepBudget, limit: number): PatternMatch[] {
  const machine = machineFor(program);
  machine.reset(text, budget);
  const matches: PatternMatch[] = [];
  let at = 0;
  while (matches.length < limit && at <= text.length && machine.search(at)) {
    const m = matchAt(machine, text, program.groups);
    matches.push(m);
    at = m.to > m.from ? m.to : m.to + 1;
  }
  return matches;
}

/** The replacement text for one match, with "$$", "$&", "$`", "$'", "$1"…"$99" and "$<name>" read as ECMAScript does. */
export function substitute(replacement: string, match: PatternMatch, text: string, program: Program): string {
  let out = '';
  let i = 0;
  while (i < replacement.length) {
    const c = replacement.charAt(i);
    const next = replacement.charAt(i + 1);
    if (c !== '$' || i + 1 >= replacement.length) {
      out += c;
      i++;
    } else if (next === '$') {
      out += '$';
      i += 2;
    } else if (next === '&') {
      out += text.slice(match.from, match.to);
      i += 2;
    } else if (next === '`') {
      out += text.slice(0, match.from);
      i += 2;
    } else if (next === "'") {
      out += text.slice(match.to);
      i += 2;
    } else if (next >= '0' && next <= '9') {
      const two = replacement.slice(i + 1, i + 3);
      const twoDigits = /^\d\d$/.test(two) ? Number(two) : NaN;
      const index = twoDigits >= 1 && twoDigits <= program.groups ? twoDigits : Number(next);
      const width = index === twoDigits ? 2 : 1;
      if (index >= 1 && index <= program.groups) out += match.groups[index - 1] ?? '';
      else out += replacement.slice(i, i + 1 + width);
      i += 1 + width;
    } else if (next === '<' && program.names.size > 0) {
      const close = replacement.indexOf('>', i + 2);
      if (close < 0) {
        out += '$<';
        i += 2;
      } else {
        const groups = program.names.get(replacement.slice(i + 2, close)) ?? [];
        const g = groups.find((n) => match.groups[n - 1] !== undefined);
        out += g === undefined ? '' : (match.groups[g - 1] ?? '');
        i = close + 1;
      }
    } else {
      out += '$';
      i++;
    }
  }
  return out;
}
