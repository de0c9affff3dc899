// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import { yXmlFragmentToProseMirrorRootNode } from '@tiptap/y-tiptap';
import * as Y from 'yjs';
import { mountEditor, storedDoc } from './testEditor';
import { assignMissingIds } from './schema/blockIds';
import { nestedList } from '../tests/editorHarness/sampleBlocks';

const DEPTH = 40;

/** Puts the cursor at the end (or start) of the item text `text`. */
function cursorIn(editor: Editor, text: string, at: 'start' | 'end' = 'end'): void {
  let pos = -1;
  editor.state.doc.descendants((node, p) => {
    if (node.isText && node.text === text) pos = at === 'end' ? p + node.nodeSize : p;
  });
  if (pos < 0) throw new Error(`no text ${text}`);
  editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, pos)));
}

/** The shared elements from the top-level list down to the item of level `depth`. */
function sharedPath(fragment: Y.XmlFragment, depth: number): Y.XmlElement[] {
  const path: Y.XmlElement[] = [];
  let list = fragment.get(0) as Y.XmlElement;
  for (let level = 1; level <= depth; level += 1) {
    const item = list.get(0) as Y.XmlElement;
    path.push(list, item);
    list = item.get(1) as Y.XmlElement;
  }
  return path;
}

// Each edit, where it happens, and the deepest level whose shared elements must stay the same ones
// (everything above the edit: a change there is written into them, not by rebuilding them).
const EDITS: readonly { name: string; run: (editor: Editor) => void; kept: number }[] = [
  { name: 'Enter at the end of the deepest item', kept: DEPTH - 1, run: (e) => (cursorIn(e, `Level ${DEPTH}`), e.commands.splitListItem('listItem')) },
  { name: 'Enter at the end of an item holding a deeper list', kept: 19, run: (e) => (cursorIn(e, 'Level 20'), e.commands.splitListItem('listItem')) },
  {
    name: 'Enter then Tab at the deepest item',
    kept: DEPTH - 1,
    run: (e) => {
      cursorIn(e, `Level ${DEPTH}`);
      e.commands.splitListItem('listItem');
      e.commands.insertContent('new');
      e.commands.sinkListItem('listItem');
    },
  },
  { name: 'Shift-Tab at the deepest item', kept: DEPTH - 2, run: (e) => (cursorIn(e, `Level ${DEPTH}`), e.commands.liftListItem('listItem')) },
  { name: 'Backspace at the start of the deepest item', kept: DEPTH - 2, run: (e) => (cursorIn(e, `Level ${DEPTH}`, 'start'), e.commands.joinBackward()) },
  { name: 'typing in an item halfway down', kept: 20, run: (e) => (cursorIn(e, 'Level 20'), e.commands.insertContent('!')) },
];

describe('a deeply nested list written to the shared document', () => {
  let cleanup: (() => void)[] = [];
  afterEach(() => {
    cleanup.forEach((f) => f());
    cleanup = [];
  });

  it.each(EDITS)('$name: the shared content, and a replica fed its updates, match the editor; the levels above stay', ({ run, kept }) => {
    const doc = storedDoc([nestedList(DEPTH), { type: 'paragraph' }]);
    const { editor, destroy } = mountEditor(doc);
    cleanup.push(destroy);
    const ids = assignMissingIds(editor.state, true);
    if (ids) editor.view.dispatch(ids);
    const replica = new Y.Doc();
    Y.applyUpdate(replica, Y.encodeStateAsUpdate(doc));
    let written = 0;
    doc.on('update', (update: Uint8Array) => {
      written += update.length;
      Y.applyUpdate(replica, update);
    });
    const fragment = doc.getXmlFragment('content');
    const before = sharedPath(fragment, kept);

    run(editor);

    for (const shared of [fragment, replica.getXmlFragment('content')]) {
      expect(yXmlFragmentToProseMirrorRootNode(shared, editor.schema).toJSON()).toEqual(editor.state.doc.toJSON());
    }
    const after = sharedPath(fragment, kept);
    expect(after.every((element, i) => element === before[i])).toBe(true);
    // A few items' worth, not the list below the edit rewritten level by level.
    expect(written).toBeLessThan(1500);
  });
});
