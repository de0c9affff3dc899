import { codeHighlighterNow } from './highlighterLoader';

/** One choice of the code block's language menu. */
export interface CodeLanguage {
  readonly id: string;
  readonly name: string;
}

const NAMES: Readonly<Record<string, string>> = {
  plaintext: 'Plain text',
  javascript: 'JavaScript',
  typescript: 'TypeScript',
  python: 'Python',
  bash: 'Bash',
  shell: 'Shell',
  json: 'JSON',
  xml: 'HTML / XML',
  css: 'CSS',
  scss: 'SCSS',
  markdown: 'Markdown',
  sql: 'SQL',
  java: 'Java',
  kotlin: 'Kotlin',
  swift: 'Swift',
  go: 'Go',
  rust: 'Rust',
  ruby: 'Ruby',
  php: 'PHP',
  c: 'C',
  cpp: 'C++',
  csharp: 'C#',
  yaml: 'YAML',
  diff: 'Diff',
  graphql: 'GraphQL',
  lua: 'Lua',
  perl: 'Perl',
  r: 'R',
  makefile: 'Makefile',
  objectivec: 'Objective-C',
  ini: 'INI / TOML',
  wasm: 'WebAssembly',
  'python-repl': 'Python REPL',
  vbnet: 'VB.NET',
  less: 'Less',
};

const ALIASES: Readonly<Record<string, string>> = {
  js: 'javascript',
  ts: 'typescript',
  py: 'python',
  sh: 'bash',
  html: 'xml',
  yml: 'yaml',
  md: 'markdown',
  rb: 'ruby',
  rs: 'rust',
  'c++': 'cpp',
  cs: 'csharp',
};

let languages: readonly CodeLanguage[] | null = null;

/**
 * The language menu: plain text first, then every other language the highlighter knows, by id; null until the
 * highlighter has loaded.
 */
export function codeLanguages(): readonly CodeLanguage[] | null {
  const highlighter = codeHighlighterNow();
  if (!highlighter) return null;
  languages ??= [
    'plaintext',
    ...highlighter
      .listLanguages()
      .filter((id) => id !== 'plaintext')
      .sort(),
  ].map(languageEntry);
  return languages;
}

/** A menu entry for a language id: its display name, else the id itself. */
export function languageEntry(id: string): CodeLanguage {
  return Object.freeze({ id, name: NAMES[id] ?? id });
}

/** A stored language with its short name read as the language it stands for ("py" is Python). */
export function resolveLanguage(stored: string | null | undefined): string {
  const language = stored ?? '';
  return ALIASES[language] ?? language;
}

/**
 * What the menu shows for a stored language: its resolved id when listed, else plain text. Until the highlighter has
 * loaded, a named language is taken as listed, so the menu does not flick to plain text and back.
 */
export function menuLanguage(stored: string | null | undefined): string {
  const resolved = resolveLanguage(stored);
  const listed = codeLanguages()?.some((language) => language.id === resolved) ?? Object.hasOwn(NAMES, resolved);
  return listed ? resolved : 'plaintext';
}
