import { common, createLowlight } from 'lowlight';

type Lowlight = ReturnType<typeof createLowlight>;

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

let highlighter: Lowlight | null = null;

/** The syntax highlighter of code blocks, with the common grammars; one per page so grammars register once. */
export function codeHighlighter(): Lowlight {
  highlighter ??= createLowlight(common);
  return highlighter;
}

let languages: readonly CodeLanguage[] | null = null;

/** The language menu: plain text first, then every other language the highlighter knows, by id. */
export function codeLanguages(): readonly CodeLanguage[] {
  languages ??= [
    'plaintext',
    ...codeHighlighter()
      .listLanguages()
      .filter((id) => id !== 'plaintext')
      .sort(),
  ].map((id) => Object.freeze({ id, name: NAMES[id] ?? id }));
  return languages;
}

/** A stored language with its short name read as the language it stands for ("py" is Python). */
export function resolveLanguage(stored: string | null | undefined): string {
  const language = stored ?? '';
  return ALIASES[language] ?? language;
}

/** What the menu shows for a stored language: its resolved id when listed, else plain text. */
export function menuLanguage(stored: string | null | undefined): string {
  const resolved = resolveLanguage(stored);
  return codeLanguages().some((language) => language.id === resolved) ? resolved : 'plaintext';
}
