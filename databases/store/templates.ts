import type { StoreCore } from './StoreCore';

/** Makes a template page of a database under its host page; returns its id. */
export function createTemplate(core: StoreCore, dbId: string, title = 'New template'): string {
  const db = core.databaseOrThrow(dbId);
  return core.workspace.createPage({ parentId: db.hostPageId, templateOf: dbId, title }).id;
}

/** Copies a template right after itself as "<title> (copy)"; the content is copied by the caller. */
export function duplicateTemplate(core: StoreCore, templateId: string): string {
  const page = core.workspace.getPage(templateId);
  if (!page || page.templateOf === null) throw new Error('Not a template');
  return core.workspace.createPage({
    parentId: page.parentId,
    templateOf: page.templateOf,
    title: `${page.title} (copy)`,
    icon: page.icon,
    props: page.props,
    afterId: page.id,
  }).id;
}

/** Sets the default template of every view of the database, all sets. */
export function setDefaultTemplate(core: StoreCore, dbId: string, templateId: string | null): void {
  const db = core.databaseOrThrow(dbId);
  core.transact(() => {
    for (const view of db.views) {
      if (view.defaultTemplateId !== templateId) core.put(dbId, 'views', { ...view, defaultTemplateId: templateId });
    }
  });
}

/** Clears a template from every view that uses it and moves it to Trash, in one transaction. */
export function deleteTemplate(core: StoreCore, templateId: string): void {
  const page = core.workspace.getPage(templateId);
  if (!page || page.templateOf === null) throw new Error('Not a template');
  const db = core.database(page.templateOf);
  core.transact(() => {
    for (const view of db?.views ?? []) {
      if (view.defaultTemplateId === templateId) core.put(db!.id, 'views', { ...view, defaultTemplateId: null });
    }
    core.workspace.deletePages([templateId]);
  });
}
