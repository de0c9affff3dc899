import CodeBlockLowlight from '@tiptap/extension-code-block-lowlight';
import { codeHighlighter } from '../code/codeLanguages';
import { codeBlockView } from '../views/codeBlockView';
import { guardedView } from '../views/guardedView';

/** A highlighted code block with its language menu and copy button. */
export const CodeBlock = CodeBlockLowlight.extend({
  addNodeView() {
    return guardedView(codeBlockView);
  },
}).configure({ lowlight: codeHighlighter(), defaultLanguage: 'plaintext', enableTabIndentation: true, tabSize: 4 });
