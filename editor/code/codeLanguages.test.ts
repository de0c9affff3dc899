import { beforeAll, describe, expect, it } from 'vitest';
import { codeLanguages, menuLanguage, resolveLanguage } from './codeLanguages';
import { loadCodeHighlighter, type Lowlight } from './highlighterLoader';

describe('code block languages', () => {
  let highlighter: Lowlight;
  beforeAll(async () => {
    highlighter = await loadCodeHighlighter();
  });

  it('lists plain text first, then every other known language by id, with display names', () => {
    const list = codeLanguages() ?? [];
    expect(list[0]).toEqual({ id: 'plaintext', name: 'Plain text' });
    const ids = list.slice(1).map((language) => language.id);
    expect(ids).toEqual([...ids].sort());
    expect(ids).not.toContain('plaintext');
    expect(new Set(ids)).toEqual(new Set(highlighter.listLanguages().filter((id) => id !== 'plaintext')));
    const names = Object.fromEntries(list.map((language) => [language.id, language.name]));
    expect(names).toMatchObject({ xml: 'HTML / XML', cpp: 'C++', csharp: 'C#', ini: 'INI / TOML', 'python-repl': 'Python REPL', vbnet: 'VB.NET' });
    // An id without a display name shows the id.
    expect(names['php-template']).toBe('php-template');
  });

  it.each([
    ['py', 'python', 'python'],
    ['c++', 'cpp', 'cpp'],
    ['html', 'xml', 'xml'],
    ['cs', 'csharp', 'csharp'],
    ['rust', 'rust', 'rust'],
    ['brainfuck', 'brainfuck', 'plaintext'],
    [null, '', 'plaintext'],
  ])('reads %j as %j, shown in the menu as %j', (stored, resolved, menu) => {
    expect(resolveLanguage(stored)).toBe(resolved);
    expect(menuLanguage(stored)).toBe(menu);
  });

  it('highlights every alias with its target grammar', () => {
    for (const alias of ['js', 'ts', 'py', 'sh', 'html', 'yml', 'md', 'rb', 'rs', 'c++', 'cs']) {
      expect(highlighter.registered(alias), alias).toBe(true);
    }
  });
});
