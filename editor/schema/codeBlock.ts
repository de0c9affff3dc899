import CodeBlockLowlight from '@tiptap/extension-code-block-lowlight';
import { highlightOnLoad, lazyHighlighter } from '../code/lazyHighlight';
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
  addProseMirrorPlugins() {
    // The highlight plugin comes last, after the plain code block's own.
    const plugins = this.parent?.() ?? [];
    const highlight = plugins.at(-1);
    if (!highlight) throw new RangeError('The code block extension brought no highlight plugin');
    return [...plugins.slice(0, -1), highlightOnLoad(highlight, this.name)];
  },
  addNodeView() {
    return guardedView(codeBlockView);
  },
}).configure({ lowlight: lazyHighlighter, defaultLanguage: 'plaintext', enableTabIndentation: true, tabSize: 4 });
