/** One line of the editor's shortcut help: the keys as named parts ("Mod", "Shift", "Alt" or a key) and what they do. */
export interface ShortcutHelpLine {
  readonly keys: string;
  readonly text: string;
}

/** A titled section of the keyboard shortcuts dialog. */
export interface ShortcutHelpSection {
  readonly title: 'Text' | 'Blocks' | 'Markdown';
  readonly lines: readonly ShortcutHelpLine[];
}

/**
 * The page editor's part of the keyboard shortcuts dialog. Key parts are separated by
 * spaces; "Mod", "Alt" and "Shift" are shown as "⌘", "⌥" and "⇧" on Apple platforms and
 * "Ctrl", "Alt" and "Shift" elsewhere.
 */
export const EDITOR_SHORTCUT_HELP: readonly ShortcutHelpSection[] = [
  {
    title: 'Text',
    lines: [
      { keys: 'Mod B', text: 'Bold' },
      { keys: 'Mod I', text: 'Italic' },
      { keys: 'Mod U', text: 'Underline' },
      { keys: 'Mod Shift S', text: 'Strikethrough' },
      { keys: 'Mod E', text: 'Inline code' },
      { keys: 'Mod K', text: 'Add link to selection' },
      { keys: 'Mod Shift H', text: 'Apply last used colour' },
      { keys: 'Mod Z / Mod Shift Z', text: 'Undo / redo' },
    ],
  },
  {
    title: 'Blocks',
    lines: [
      { keys: '/', text: 'Insert a block' },
      { keys: '@', text: 'Mention a page, person or date' },
      { keys: '[[', text: 'Link to a page' },
      { keys: 'Esc', text: 'Select the current block' },
      { keys: 'Mod /', text: 'Open the block menu' },
      { keys: 'Mod D', text: 'Duplicate block' },
      { keys: 'Mod Shift ↑ / ↓', text: 'Move block up / down' },
      { keys: 'Mod ↵', text: 'Check a to-do / open a toggle' },
      { keys: 'Shift ↑ / ↓', text: 'Extend block selection' },
      { keys: 'Mod Alt 0', text: 'Turn into text' },
      { keys: 'Mod Alt 1 / 2 / 3', text: 'Turn into heading 1 / 2 / 3' },
      { keys: 'Mod Alt 4', text: 'Turn into to-do' },
      { keys: 'Mod Alt 5', text: 'Turn into bulleted list' },
      { keys: 'Mod Alt 6', text: 'Turn into numbered list' },
      { keys: 'Mod Alt 7', text: 'Turn into toggle' },
      { keys: 'Mod Alt 8', text: 'Turn into code' },
      { keys: 'Mod Alt 9', text: 'New sub-page' },
      { keys: 'Tab / Shift Tab', text: 'Indent / outdent list items' },
    ],
  },
  {
    title: 'Markdown',
    lines: [
      { keys: '# / ## / ###', text: 'Headings' },
      { keys: '- or *', text: 'Bulleted list' },
      { keys: '1.', text: 'Numbered list' },
      { keys: '[]', text: 'To-do' },
      { keys: '>', text: 'Toggle' },
      { keys: '"', text: 'Quote' },
      { keys: '```', text: 'Code block' },
      { keys: '---', text: 'Divider' },
      { keys: '**text** / *text*', text: 'Bold / italic' },
      { keys: '`text` / ~~text~~', text: 'Code / strikethrough' },
      { keys: '$$x$$', text: 'Inline equation' },
    ],
  },
];
