export { greeting } from './greeting';
export { runShortcut, installGlobalShortcuts, focusState, viewTitle } from './shortcutActions';
