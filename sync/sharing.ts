import type { WorkspaceStore } from '../core/workspace';

/** Copies a published page into the workspace; returns the copy's id. Needs a server, which this edition lacks. */
export async function duplicatePublished(_store: WorkspaceStore, _slug: string): Promise<string> {
  throw new Error('There’s no Kelpmill server here.');
}
