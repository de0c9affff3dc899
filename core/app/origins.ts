/**
 * The origin of bookkeeping writes made to a page body directly on the shared document,
 * without the user editing. The page watcher neither touches the page nor counts a version
 * change for transactions with this origin (nor for editor transactions kept out of the undo
 * history), so opening a page never makes it "recently edited".
 */
export const BOOKKEEPING_ORIGIN: object = Object.freeze({ origin: 'editor-bookkeeping' });
