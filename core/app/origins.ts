/**
 * The origin of bookkeeping writes an editor makes to a page body without the user
 * editing (ids given to blocks, the trailing paragraph). The page watcher neither
 * touches the page nor counts a version change for transactions with this origin, so
 * opening a page never makes it "recently edited".
 */
export const BOOKKEEPING_ORIGIN: object = Object.freeze({ origin: 'editor-bookkeeping' });
