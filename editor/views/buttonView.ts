import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { openExternal } from '../../core/desktop';
import { editorContext } from '../editorContext';
import * as Y from 'yjs';
import type { Editor } from '@tiptap/core';
import { appendBlocks } from '../../core/blocks';
import { templateBlocks, templateText } from './buttonTemplate';
import { mountNestedEditor } from './components/nestedEditor';
import { element } from './element';
import { writeAttrs } from './writeAttrs';

const ACTIONS: readonly (readonly [string, string])[] = [
  ['insert', 'Insert blocks below'],
  ['openPage', 'Open a page'],
  ['openUrl', 'Open a link'],
];
const PAGE_RESULTS = 6;
// Menus of the template's own editor float outside the block; a press in them keeps the configuration open.
const FLOATING = '.slash-layer, .editor-menu, .editor-toolbar, .block-handle, .editor-dialog-backdrop, .popover';

function labelled(text: string, control: HTMLElement): HTMLElement {
  const row = element('label', 'button-config-row');
  row.append(element('span', 'button-config-label', text), control);
  return row;
}

/**
 * The view of a button block: the button, which inserts its template's blocks below, opens a page or
 * opens a link, and beside it while editable the settings that configure it.
 */
export const buttonView: NodeViewRenderer = ({ node, editor, getPos }) => {
  let current = node;
  const { host, depth } = editorContext(editor);
  const dom = element('div', 'button-block');
  dom.contentEditable = 'false';
  dom.dataset.type = 'buttonBlock';
  const main = element('button', 'block-button');
  main.type = 'button';
  const settings = element('button', 'button-settings', '⚙');
  settings.type = 'button';
  settings.setAttribute('aria-label', 'Configure button');
  settings.title = 'Configure button';
  dom.append(main, settings);
  // The editor marks the whole block draggable, which would turn selecting text in the configuration into
  // a drag; the block handle still moves it.
  queueMicrotask(() => {
    dom.draggable = false;
  });
  let panel: HTMLElement | null = null;
  let closeSection: (() => void) | null = null;

  const attr = (name: string): string => (typeof current.attrs[name] === 'string' ? current.attrs[name] : '');
  const write = (attrs: Record<string, unknown>): void => writeAttrs(editor, getPos, current, attrs);

  const insertSection = (section: HTMLElement): void => {
    section.append(element('span', 'button-config-label', 'Blocks to insert'));
    const box = element('div', 'button-template');
    section.append(box);
    // The template is edited in a document of its own, written back as JSON text at every change.
    const doc = new Y.Doc();
    appendBlocks(doc.getXmlFragment('content'), templateBlocks(current.attrs.template, editor.schema).map((block) => block.toJSON()));
    let nested: Editor | null = null;
    const changed = (): void => {
      if (nested) write({ template: templateText(nested.state.doc) });
    };
    const remove = mountNestedEditor(box, {
      doc,
      host,
      depth: depth + 1,
      editable: true,
      placeholder: 'Type the blocks this button inserts…',
      onEditor: (next) => {
        nested?.off('update', changed);
        nested = next;
        nested?.on('update', changed);
      },
    });
    closeSection = () => {
      remove();
      // After the editor over it has gone.
      queueMicrotask(() => doc.destroy());
    };
  };

  const pageSection = (section: HTMLElement): void => {
    const chosen = host?.getPage(attr('pageId'));
    if (chosen) {
      const opens = element('div', 'button-config-opens');
      opens.append(element('span', 'button-config-label', 'Opens'), element('span', 'button-page-icon', chosen.icon ?? '📄'), element('span', '', chosen.title || 'Untitled'));
      section.append(opens);
    }
    const search = element('input', 'embed-field');
    search.placeholder = 'Search pages…';
    search.setAttribute('aria-label', 'Search pages');
    const results = element('div', 'button-page-results');
    const list = (): void => {
      results.replaceChildren(
        ...(host?.searchPages(search.value, PAGE_RESULTS) ?? []).slice(0, PAGE_RESULTS).map((page) => {
          const row = element('button', 'button-page-result');
          row.type = 'button';
          row.append(element('span', 'button-page-icon', page.icon ?? '📄'), element('span', '', page.title || 'Untitled'));
          row.addEventListener('click', () => {
            write({ pageId: page.id });
            showSection();
          });
          return row;
        }),
      );
    };
    search.addEventListener('input', list);
    list();
    section.append(search, results);
  };

  const urlSection = (section: HTMLElement): void => {
    const field = element('input', 'embed-field');
    field.placeholder = 'https://…';
    field.value = attr('url');
    field.addEventListener('input', () => write({ url: field.value.trim() === '' ? null : field.value.trim() }));
    section.append(labelled('Link', field));
  };

  const showSection = (): void => {
    const section = panel?.querySelector<HTMLElement>('.button-config-section');
    if (!section) return;
    closeSection?.();
    closeSection = null;
    section.replaceChildren();
    const action = attr('action');
    if (action === 'openPage') pageSection(section);
    else if (action === 'openUrl') urlSection(section);
    else insertSection(section);
  };

  const onOutside = (event: MouseEvent): void => {
    const target = event.target instanceof Element ? event.target : null;
    if (target && (dom.contains(target) || target.closest(FLOATING))) return;
    close();
  };

  function close(): void {
    if (!panel) return;
    closeSection?.();
    closeSection = null;
    panel.remove();
    panel = null;
    document.removeEventListener('mousedown', onOutside, true);
  }

  const open = (): void => {
    if (panel || !editor.isEditable) return;
    panel = element('div', 'button-config');
    panel.setAttribute('role', 'dialog');
    panel.setAttribute('aria-label', 'Configure button');
    panel.append(element('div', 'button-config-title', 'Configure button'));
    const label = element('input', 'embed-field');
    label.value = attr('label');
    label.addEventListener('input', () => write({ label: label.value }));
    const action = element('select', 'embed-field');
    for (const [value, text] of ACTIONS) action.append(new Option(text, value));
    action.value = ACTIONS.some(([value]) => value === attr('action')) ? attr('action') : 'insert';
    action.addEventListener('change', () => {
      write({ action: action.value });
      showSection();
    });
    panel.append(labelled('Label', label), labelled('When clicked', action), element('div', 'button-config-section'));
    panel.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        close();
        settings.focus();
      }
    });
    dom.append(panel);
    showSection();
    label.focus();
    document.addEventListener('mousedown', onOutside, true);
  };

  const run = (): void => {
    const action = attr('action');
    if (action === 'openPage') {
      const id = attr('pageId');
      if (id && host?.getPage(id)) host.openPage(id);
      else open();
      return;
    }
    if (action === 'openUrl') {
      const url = attr('url');
      if (/^https?:\/\//i.test(url)) openExternal(url);
      else open();
      return;
    }
    const pos = getPos();
    if (pos === undefined || !editor.isEditable) return;
    const $pos = editor.state.doc.resolve(pos);
    const index = $pos.index();
    const blocks = templateBlocks(current.attrs.template, editor.schema, (block) => $pos.parent.canReplaceWith(index + 1, index + 1, block.type));
    if (blocks.length === 0) {
      open();
      return;
    }
    editor.view.dispatch(editor.state.tr.insert(pos + current.nodeSize, blocks).scrollIntoView());
  };

  main.addEventListener('click', run);
  settings.addEventListener('click', () => (panel ? close() : open()));

  const render = (): void => {
    main.textContent = attr('label') || 'Button';
    settings.hidden = !editor.isEditable;
  };
  render();

  return {
    dom,
    update: (next: PmNode) => {
      if (next.type !== current.type) return false;
      current = next;
      render();
      return true;
    },
    stopEvent: (event) => event.target instanceof Node && (panel?.contains(event.target) === true || main.contains(event.target) || settings.contains(event.target)),
    ignoreMutation: () => true,
    destroy: close,
  };
};

