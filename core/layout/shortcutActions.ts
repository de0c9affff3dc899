import type { AppController } from '../app/AppController';
import { APPLE, combinationOf, shortcutFor, type FocusState, type ShortcutId } from '../settings';
import { navigate, pageRoute } from '../routes';
import type { Services } from '../services';

/** What the global shortcuts act on. */
export type ShortcutServices = Pick<Services, 'settings' | 'theme' | 'dialogs'>;

/** Runs one global shortcut action. */
export function runShortcut(id: ShortcutId, app: Pick<AppController, 'createPage'>, services: ShortcutServices): void {
  const { settings, theme, dialogs } = services;
  const openDialog = dialogs.open;
  switch (id) {
    case 'search':
      return openDialog({ kind: 'search', mode: 'search' });
    case 'quickFind':
      return openDialog({ kind: 'search', mode: 'quick' });
    case 'newPage':
      return navigate(pageRoute(app.createPage(null)));
    case 'toggleSidebar':
      return settings.update({ sidebarCollapsed: !settings.get().sidebarCollapsed });
    case 'toggleTheme':
      return theme.toggle();
    case 'back':
      return window.history.back();
    case 'forward':
      return window.history.forward();
    case 'shortcuts':
      return openDialog({ kind: 'shortcuts' });
    case 'templates':
      return openDialog({ kind: 'templates', parentId: null });
    case 'trash':
      return openDialog({ kind: 'trash' });
    default: {
      const never: never = id;
      throw new Error(`Unknown shortcut ${String(never)}`);
    }
  }
}

const TEXT_INPUTS = new Set(['text', 'search', 'url', 'tel', 'email', 'password', 'number', '']);

/** Where the focus is: in an editable element, and whether something is selected there. */
export function focusState(doc: Document): FocusState {
  const active = doc.activeElement;
  if (active instanceof HTMLTextAreaElement || (active instanceof HTMLInputElement && TEXT_INPUTS.has(active.type))) {
    return { editable: true, hasSelection: active.selectionStart !== active.selectionEnd };
  }
  const editable = active instanceof HTMLElement && active.isContentEditable;
  const selection = doc.getSelection();
  return { editable, hasSelection: editable && selection !== null && !selection.isCollapsed };
}

/** Listens to key presses on the whole window and runs the matching action; returns the remover. */
export function installGlobalShortcuts(
  target: Window,
  app: Pick<AppController, 'createPage'>,
  services: ShortcutServices,
): () => void {
  const onKeyDown = (event: KeyboardEvent) => {
    // A key the focused editor or field has already acted on is theirs: the editor's Mod+K
    // opens its link field, and by now the focus may have moved into it.
    if (event.defaultPrevented) return;
    const id = shortcutFor(combinationOf(event, APPLE), services.settings.get().keymap, focusState(target.document));
    if (id === null) return;
    event.preventDefault();
    runShortcut(id, app, services);
  };
  target.addEventListener('keydown', onKeyDown);
  return () => target.removeEventListener('keydown', onKeyDown);
}

/** The window title of a route that is not a page. */
export function viewTitle(name: 'home' | 'inbox' | 'maps'): string {
  return { home: 'Home', inbox: 'Inbox', maps: 'Neural Maps' }[name];
}
