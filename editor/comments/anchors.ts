import type { EditorState } from '@tiptap/pm/state';
import * as Y from 'yjs';
import { absolutePositionToRelativePosition, relativePositionToAbsolutePosition, ySyncPluginKey } from '@tiptap/y-tiptap';
import { fromBase64, toBase64 } from 'lib0/buffer';

/** The ends of a text passage as positions relative to the shared document, Base64-encoded. */
export interface EncodedRange {
  readonly from: string;
  readonly to: string;
}

function binding(state: EditorState) {
  const sync = ySyncPluginKey.getState(state);
  return sync?.binding ?? null;
}

/** Encodes an editor range against the page's shared content; null when the editor is not bound to it. */
export function encodeRange(state: EditorState, from: number, to: number): EncodedRange | null {
  const bound = binding(state);
  if (!bound) return null;
  const encode = (pos: number): string =>
    toBase64(Y.encodeRelativePosition(absolutePositionToRelativePosition(pos, bound.type, bound.mapping)));
  return { from: encode(from), to: encode(to) };
}

/** The current editor range of encoded ends; null when an end no longer decodes or the range is empty. */
export function decodeRange(state: EditorState, range: EncodedRange): { from: number; to: number } | null {
  const bound = binding(state);
  if (!bound) return null;
  const decode = (text: string): number | null => {
    try {
      const relative = Y.decodeRelativePosition(fromBase64(text));
      return relativePositionToAbsolutePosition(bound.doc, bound.type, relative, bound.mapping);
    } catch {
      return null;
    }
  };
  const from = decode(range.from);
  const to = decode(range.to);
  if (from === null || to === null || from >= to || to > state.doc.content.size) return null;
  return { from, to };
}
