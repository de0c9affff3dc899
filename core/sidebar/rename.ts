import type { WorkspaceStore } from '../workspace';

/** Renames a page to the trimmed text, touching it. */
export function renamePage(store: Pick<WorkspaceStore, 'updatePage'>, id: string, text: string): void {
  store.updatePage(id, { title: text.trim() });
}

/** Renames the workspace; an empty name is ignored. */
export function renameWorkspace(store: Pick<WorkspaceStore, 'name'>, text: string): void {
  const name = text.trim();
  if (name !== '') store.name = name;
}
