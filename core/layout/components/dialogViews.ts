import type { ComponentType } from 'react';
import type { DialogKind, DialogRequest } from '../../services';

/** The props of the view of one dialog kind. */
export interface DialogViewProps<K extends DialogKind> {
  readonly request: Extract<DialogRequest, { kind: K }>;
}

/** The view of each dialog kind; a kind without one shows its titled frame only. */
export type DialogViews = { [K in DialogKind]?: ComponentType<DialogViewProps<K>> };

/** The dialog views of this build. Each dialog's own module registers its view here. */
export const DIALOG_VIEWS: DialogViews = {};

/** The title of each dialog kind, for its frame. */
export const DIALOG_TITLES: Readonly<Record<DialogKind, string>> = {
  search: 'Search',
  settings: 'Settings',
  shortcuts: 'Keyboard shortcuts',
  trash: 'Trash',
  templates: 'Templates',
  import: 'Import',
  export: 'Export',
  move: 'Move to',
  history: 'Version history',
  account: 'Log in',
  newWorkspace: 'New workspace',
  invite: 'Invitation',
  share: 'Share',
};
