// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { EditorHost } from '../../core/app';
import { mountEditor, storedDoc } from '../testEditor';
import { syncedBlockHtml } from '../views/syncedBlockView';
import { SYNCED_INSIDE_SYNCED } from './PasteHandling';

const mounted: { destroy(): void }[] = [];
afterEach(() => mounted.splice(0).forEach((m) => m.destroy()));

function editorOver(syncedId: string | null) {
  const notices: string[] = [];
  const host = { notify: (message: string) => notices.push(message), presence: () => null, acquireSyncedDoc: () => ({ doc: null, ready: new Promise(() => {}), release: () => {} }) } as unknown as EditorHost;
  const editor = mountEditor(storedDoc([{ type: 'paragraph', content: [{ type: 'text', text: 'kept' }] }]), { host, syncedId });
  mounted.push(editor);
  return { ...editor, notices, types: () => editor.editor.state.doc.content.content.map((node) => node.type.name) };
}

describe('pasting synced blocks', () => {
  it.each([
    ['its own synced block', 'own01'],
    ['another synced block', 'other1'],
  ])('refuses %s in a synced block’s content, whole, with a notice', (_name, pasted) => {
    const { editor, notices, types } = editorOver('own01');
    const before = editor.state.doc;
    editor.view.pasteHTML(`<p>and more</p>${syncedBlockHtml(pasted)}`);
    expect(editor.state.doc.eq(before)).toBe(true);
    expect(notices).toEqual([SYNCED_INSIDE_SYNCED]);
    expect(types()).toEqual(['paragraph']);
  });

  it('still takes ordinary blocks in a synced block’s content, and synced blocks on a page', () => {
    const synced = editorOver('own01');
    synced.editor.view.pasteHTML('<h2>Heading</h2>');
    expect(synced.types()).toContain('heading');
    const page = editorOver(null);
    page.editor.view.pasteHTML(syncedBlockHtml('own01'));
    expect(page.types()).toContain('syncedBlock');
    expect([...synced.notices, ...page.notices]).toEqual([]);
  });
});
