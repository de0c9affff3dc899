import type { Person } from '../../core/app';

/** A run of a message's text, bold when it names a known member. */
export interface TextRun {
  readonly text: string;
  readonly bold: boolean;
}

/** Splits a message into runs, "@" + a member's name in bold, longer names matched first. */
export function messageRuns(text: string, members: readonly Person[]): TextRun[] {
  const names = [...new Set(members.map((member) => member.name).filter((name) => name !== ''))].sort((a, b) => b.length - a.length);
  const runs: TextRun[] = [];
  let plain = '';
  let at = 0;
  while (at < text.length) {
    const name = text[at] === '@' ? names.find((candidate) => text.startsWith(candidate, at + 1)) : undefined;
    if (name === undefined) {
      plain += text[at];
      at += 1;
      continue;
    }
    if (plain) runs.push({ text: plain, bold: false });
    plain = '';
    runs.push({ text: `@${name}`, bold: true });
    at += name.length + 1;
  }
  if (plain) runs.push({ text: plain, bold: false });
  return runs;
}

/**
 * The members remembered while composing whose "@" + name is still in the text, read as the
 * message shows it, so "@Anna" does not also count as a mention of Ann.
 */
export function mentionsIn(text: string, remembered: readonly Person[]): string[] {
  const named = new Set(messageRuns(text, remembered).filter((run) => run.bold).map((run) => run.text.slice(1)));
  return [...new Set(remembered.filter((member) => named.has(member.name)).map((member) => member.id))];
}

/** The "@" query being typed at the caret: "@" at the start or after white space, then non-space characters. */
export function mentionQuery(text: string, caret: number): { readonly start: number; readonly query: string } | null {
  const match = /(^|\s)@(\S+)$/.exec(text.slice(0, caret));
  if (!match) return null;
  const query = match[2] ?? '';
  return { start: caret - query.length - 1, query };
}

const SUGGESTED = 6;

/** The members whose names start with the query, case-insensitively, at most six. */
export function memberSuggestions(query: string, members: readonly Person[]): Person[] {
  const lower = query.toLowerCase();
  return members.filter((member) => member.name.toLowerCase().startsWith(lower)).slice(0, SUGGESTED);
}
