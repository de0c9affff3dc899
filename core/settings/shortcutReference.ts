import { shortcutLabel } from './shortcutLabel';
import { effectiveShortcut, SHORTCUTS } from './shortcuts';

/** One line of the shortcuts reference: the keys as shown and what they do. */
export interface ReferenceRow {
  readonly keys: string;
  readonly description: string;
}

/** A titled group of the shortcuts reference. */
export interface ReferenceGroup {
  readonly title: string;
  readonly rows: readonly ReferenceRow[];
}

/**
 * The shortcuts reference: the application's shortcuts as the user has them, then the
 * editor's fixed keys, written for the platform.
 */
export function shortcutReference(keymap: Readonly<Record<string, string>>, apple: boolean): ReferenceGroup[] {
  const M = apple ? '⌘' : 'Ctrl';
  const O = apple ? '⌥' : 'Alt';
  const S = apple ? '⇧' : 'Shift';
  const rows = (list: readonly (readonly [string, string])[]) => list.map(([keys, description]) => ({ keys, description }));
  return [
    {
      title: 'General',
      rows: SHORTCUTS.map((def) => ({ keys: shortcutLabel(effectiveShortcut(def.id, keymap), apple), description: def.label })),
    },
    {
      title: 'Text',
      rows: rows([
        [`${M} B`, 'Bold'],
        [`${M} I`, 'Italic'],
        [`${M} U`, 'Underline'],
        [`${M} ${S} S`, 'Strikethrough'],
        [`${M} E`, 'Inline code'],
        [`${M} K`, 'Add link to selection'],
        [`${M} ${S} H`, 'Apply last used colour'],
        [`${M} Z  /  ${M} ${S} Z`, 'Undo / redo'],
      ]),
    },
    {
      title: 'Blocks',
      rows: rows([
        ['/', 'Insert a block'],
        ['@', 'Mention a page, person or date'],
        ['[[', 'Link to a page'],
        ['Esc', 'Select the current block'],
        [`${M} /`, 'Open the block menu'],
        [`${M} D`, 'Duplicate block'],
        [`${M} ${S} ↑ / ↓`, 'Move block up / down'],
        [`${M} ↵`, 'Check a to-do / open a toggle'],
        [`${S} ↑ / ↓`, 'Extend block selection'],
        [`${M} ${O} 0`, 'Turn into text'],
        [`${M} ${O} 1 / 2 / 3`, 'Turn into heading 1 / 2 / 3'],
        [`${M} ${O} 4`, 'Turn into to-do'],
        [`${M} ${O} 5`, 'Turn into bulleted list'],
        [`${M} ${O} 6`, 'Turn into numbered list'],
        [`${M} ${O} 7`, 'Turn into toggle'],
        [`${M} ${O} 8`, 'Turn into code'],
        [`${M} ${O} 9`, 'New sub-page'],
        [`Tab / ${S} Tab`, 'Indent / outdent list items'],
      ]),
    },
    {
      title: 'Markdown',
      rows: rows([
        ['# / ## / ###', 'Headings'],
        ['- or *', 'Bulleted list'],
        ['1.', 'Numbered list'],
        ['[]', 'To-do'],
        ['>', 'Toggle'],
        ['"', 'Quote'],
        ['```', 'Code block'],
        ['---', 'Divider'],
        ['**text** / *text*', 'Bold / italic'],
        ['`text` / ~~text~~', 'Code / strikethrough'],
        ['$$x$$', 'Inline equation'],
      ]),
    },
  ];
}
