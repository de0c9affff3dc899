import type { Editor } from '@tiptap/core';

/** A colour chosen in the formatting toolbar: for the text or for its background. */
export interface UsedColor {
  readonly kind: 'text' | 'background';
  /** A palette name; "default" removes the colour. */
  readonly color: string;
}

const lastUsed = new WeakMap<Editor, UsedColor>();

/** Sets or removes a text or background colour on the selection and remembers it as the editor's last used colour. */
export function applyColor(editor: Editor, used: UsedColor): void {
  lastUsed.set(editor, used);
  const name = used.kind === 'text' ? 'textColor' : 'bgColor';
  const chain = editor.chain().focus();
  if (used.color === 'default') chain.unsetMark(name).run();
  else chain.setMark(name, { color: used.color }).run();
}

/** Applies the editor's last used colour to a non-empty selection; false when there is none or nothing is selected. */
export function applyLastColor(editor: Editor): boolean {
  const used = lastUsed.get(editor);
  if (!used || editor.state.selection.empty) return false;
  applyColor(editor, used);
  return true;
}
