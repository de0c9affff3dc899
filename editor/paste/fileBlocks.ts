import type { Editor } from '@tiptap/core';
import type { EditorHost } from '../../core/app';

/** The media kind a file of this type is shown as. */
export function mediaKind(type: string): 'image' | 'video' | 'audio' | 'file' {
  if (type.startsWith('image/')) return 'image';
  if (type.startsWith('video/')) return 'video';
  if (type.startsWith('audio/')) return 'audio';
  return 'file';
}

/**
 * Stores pasted or dropped files through the host, in order, and then inserts one media
 * block per file at the position `at` gives at that moment. One failure reports
 * "Couldn't add file: " and the error's message and inserts nothing.
 */
export async function insertFiles(editor: Editor, host: EditorHost, files: readonly File[], at: () => number): Promise<void> {
  const blocks = [];
  try {
    for (const file of files) {
      const stored = await host.uploadFile(file);
      blocks.push({ type: 'media', attrs: { kind: mediaKind(file.type), src: stored.src, name: stored.name, size: stored.size } });
    }
  } catch (error) {
    host.notify(`Couldn't add file: ${error instanceof Error ? error.message : String(error)}`);
    return;
  }
  if (editor.isDestroyed) return;
  editor.chain().insertContentAt(Math.min(at(), editor.state.doc.content.size), blocks).run();
}
