// @vitest-environment jsdom
import { afterEach, expect, it, vi } from 'vitest';
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import type { Editor } from '@tiptap/core';
import * as Y from 'yjs';
import { BlockEditor } from './BlockEditor';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root | null = null;
afterEach(() => {
  act(() => root?.unmount());
  root = null;
  document.body.innerHTML = '';
});

function stored(): Y.Doc {
  const doc = new Y.Doc();
  const paragraph = new Y.XmlElement('paragraph');
  paragraph.setAttribute('id', 'TARGET0000');
  paragraph.insert(0, [new Y.XmlText('hello')]);
  const heading = new Y.XmlElement('heading');
  heading.insert(0, [new Y.XmlText('imported, no id')]);
  doc.getXmlFragment('content').insert(0, [heading, paragraph]);
  return doc;
}

it('edits the page body: its editable area, ids once the content is in, the flashed block, read-only', async () => {
  Element.prototype.scrollIntoView = vi.fn();
  const doc = stored();
  let resolve: () => void = () => {};
  const ready = new Promise<void>((r) => (resolve = r));
  const editors: (Editor | null)[] = [];
  const container = document.createElement('div');
  document.body.append(container);
  root = createRoot(container);
  const show = (editable: boolean) =>
    act(() =>
      root!.render(
        <BlockEditor doc={doc} host={null} editable={editable} ready={ready} focusBlockId="TARGET0000" onEditor={(e) => editors.push(e)} />,
      ),
    );
  show(true);
  const area = container.querySelector('.block-editor')!;
  expect(area.getAttribute('aria-label')).toBe('Page content');
  expect(area.getAttribute('role')).toBe('textbox');
  expect(area.getAttribute('aria-multiline')).toBe('true');
  expect(area.getAttribute('contenteditable')).toBe('true');
  expect(document.getElementById('palette-colors')).not.toBeNull();
  expect(area.querySelector('h1')?.getAttribute('data-id')).toBeNull();

  await act(async () => resolve());
  expect(area.querySelector('h1')?.getAttribute('data-id')).toMatch(/^[\w-]{10}$/);
  expect((doc.getXmlFragment('content').get(0) as Y.XmlElement).getAttribute('id')).toMatch(/^[\w-]{10}$/);
  expect(area.querySelector('.flash')?.textContent).toBe('hello');
  expect(editors[0]).not.toBeNull();

  show(false);
  expect(area.getAttribute('contenteditable')).toBe('false');
});
