import { lazy, type ComponentType } from 'react';
import type { DialogKind, DialogViewProps } from '../../services';
import { MoveDialog } from '../../sidebar/components/MoveDialog';
import { TrashDialog } from '../../sidebar/components/TrashDialog';
import { SearchDialog } from './SearchDialog';

/** The view of each dialog kind; a kind without one shows its titled frame only. */
export type DialogViews = { [K in DialogKind]?: ComponentType<DialogViewProps<K>> };

// Export, import, settings, shortcuts, history and templates bring the exporters, importers, backups and
// version diffs: they load when first opened. Search, Trash and Move stay at hand for the keys that open them.
const ExportDialog = lazy(() => import('./ExportDialog').then((m) => ({ default: m.ExportDialog })));
const SettingsDialog = lazy(() => import('./SettingsDialog').then((m) => ({ default: m.SettingsDialog })));
const HistoryDialog = lazy(() => import('./HistoryDialog').then((m) => ({ default: m.HistoryDialog })));
const ImportDialog = lazy(() => import('./ImportDialog').then((m) => ({ default: m.ImportDialog })));
const ShortcutsDialog = lazy(() => import('./ShortcutsDialog').then((m) => ({ default: m.ShortcutsDialog })));
const TemplatesDialog = lazy(() => import('./TemplatesDialog').then((m) => ({ default: m.TemplatesDialog })));

/** The dialog views of this build, one per kind that has one. */
export const DIALOG_VIEWS: DialogViews = {
  search: SearchDialog,
  settings: SettingsDialog,
  export: ExportDialog,
  import: ImportDialog,
  history: HistoryDialog,
  templates: TemplatesDialog,
  shortcuts: ShortcutsDialog,
  trash: TrashDialog,
  move: MoveDialog,
};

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
