import CodeBlockBase from '@tiptap/extension-code-block';
import { codeHighlightFields } from '../code/codeHighlight';
import { highlightOnLoad, lazyHighlighter } from '../code/lazyHighlight';
import { codeBlockView } from '../views/codeBlockView';
import { guardedView } from '../views/guardedView';

/** A highlighted code block with its language menu, line wrapping and copy button. */
export const CodeBlock = CodeBlockBase.extend({
  addAttributes() {
    return {
      ...this.parent?.(),
      // Long lines wrap instead of scrolling sideways; a choice kept with each block.
      wrap: {
        default: false,
        parseHTML: (element) => element.getAttribute('data-wrap') === 'true',
        renderHTML: (attrs) => (attrs.wrap === true ? { 'data-wrap': 'true' } : {}),
      },
    };
  },
  addProseMirrorPlugins() {
    const highlight = codeHighlightFields({ name: this.name, lowlight: lazyHighlighter, defaultLanguage: this.options.defaultLanguage, ready: lazyHighlighter.ready });
    return [...(this.parent?.() ?? []), highlightOnLoad(highlight, this.name)];
  },
  addNodeView() {
    return guardedView(codeBlockView);
  },
}).configure({ defaultLanguage: 'plaintext', enableTabIndentation: true, tabSize: 4 });
