import CodeBlockLowlight from '@tiptap/extension-code-block-lowlight';
import { codeHighlighter } from '../code/codeLanguages';
import { codeBlockView } from '../views/codeBlockView';
import { guardedView } from '../views/guardedView';

/** A highlighted code block with its language menu, line wrapping and copy button. */
export const CodeBlock = CodeBlockLowlight.extend({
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
  addNodeView() {
    return guardedView(codeBlockView);
  },
}).configure({ lowlight: codeHighlighter(), defaultLanguage: 'plaintext', enableTabIndentation: true, tabSize: 4 });
