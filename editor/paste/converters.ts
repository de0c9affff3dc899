// Loaded apart from the editor's code: the sanitizer and the Markdown reader are large, and only
// content pasted or dropped from elsewhere needs them.
export { cleanHtml } from './cleanHtml';
export { markdownToFragment } from './markdownNodes';
