import type * as Y from 'yjs';
import type { PageRecord, Placement, WorkspaceStore } from '../../core/workspace';
import { FormulaComputer, type FormulaSource } from '../formulas';
import { aggregate } from '../query';
import { perform, pressButton, runAutomations, type AutomationHost, type RowEvent } from '../automations';
import type { ActionRecord, AutomationRecord, DatabaseRecord, ViewLayout, ViewRecord } from '../schema';
import type { ComputedValue, PropertyRecord, PropertyType, RowRecord, SelectOption } from '../values';
import { changeType } from './changeType';
import type { DatabaseEffects, DatabasePerson, Undo } from './effects';
import { addOption, deleteOption, moveOption, updateOption, type NewOption } from './options';
import {
  addProperty,
  deleteProperty,
  duplicateProperty,
  linkRelation,
  moveProperty,
  updateProperty,
  type NewProperty,
} from './properties';
import { reconcileLinks } from './relations';
import { retargetRelation, unlinkRelation } from './relationSettings';
import { addRow, deleteRows, setValue, type NewRow } from './rows';
import { createDatabase, duplicateSchema, purgeHosted, syncInlinePresence, type NewDatabase } from './schemaCopy';
import { StoreCore } from './StoreCore';
import { createTemplate, deleteTemplate, duplicateTemplate, setDefaultTemplate } from './templates';
import { repairNumbers } from './uniqueIds';
import {
  addView,
  changeViewType,
  copyViewSet,
  deleteView,
  duplicateView,
  ensureLinkedViews,
  moveView,
  updateView,
  viewsOf,
  type NewView,
} from './views';

/** A rollup's summary is the value of the calculation of the same id. */
export const rollupValue = (fn: string, values: readonly ComputedValue[]): ComputedValue => aggregate(fn, values).value;

/**
 * The one reader and writer of databases: the workspace document's "databases" map and the
 * values of row pages, which it writes through the workspace store. It keeps nothing but
 * caches, so edits merged from other devices show at once.
 */
export class DatabaseStore implements FormulaSource, AutomationHost {
  private readonly core: StoreCore;
  private cachedComputer: { version: number; computer: FormulaComputer } | null = null;
  private reconcileQueued = false;

  constructor(
    readonly workspace: WorkspaceStore,
    readonly effects: DatabaseEffects = {},
  ) {
    this.core = new StoreCore(workspace, this);
    this.reconcile();
    workspace.doc.on('afterTransaction', this.onTransaction);
  }

  /** Stops following the document. */
  dispose(): void {
    this.core.dispose();
    this.workspace.doc.off('afterTransaction', this.onTransaction);
  }

  /** The workspace version: databases and rows live in the workspace document. */
  readonly getVersion = (): number => this.workspace.getVersion();

  /** Calls the listener after every change of the workspace; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.workspace.subscribe(listener);

  // Reading

  /** The database record, or undefined for an unknown id. */
  database(id: string): DatabaseRecord | undefined {
    return this.core.database(id);
  }

  /** The databases whose host page is live and not a template, and which are not detached; in map order. */
  databases(): DatabaseRecord[] {
    return [...this.core.map.keys()].flatMap((id) => {
      const db = this.core.database(id);
      const host = db && this.workspace.getPage(db.hostPageId);
      return db && host && host.deletedAt === null && host.templateOf === null && !db.detached ? [db] : [];
    });
  }

  /** The ids of every database hosted by one of the pages, templates, Trash and detached ones included. */
  hostedBy(pageIds: ReadonlySet<string>): string[] {
    return [...this.core.map.keys()].filter((id) => {
      const host = this.core.database(id)?.hostPageId;
      return host !== undefined && pageIds.has(host);
    });
  }

  /** Whether a database is inline and no block of its host page shows it. */
  isDetached(id: string): boolean {
    return this.core.database(id)?.detached ?? false;
  }

  /** The views of one set, in order. */
  views(dbId: string, set = 'main'): ViewRecord[] {
    return viewsOf(this.core, dbId, set);
  }

  /** One view record. */
  view(dbId: string, viewId: string): ViewRecord | undefined {
    return this.core.database(dbId)?.views.find((v) => v.id === viewId);
  }

  /** A database's rows in manual order, Trash left out. */
  rows(dbId: string): readonly RowRecord[] {
    return this.core.rows(dbId);
  }

  /** The row record of a live row or template page. */
  row(pageId: string): RowRecord | undefined {
    return this.core.row(pageId);
  }

  /** The row record of a page snapshot. */
  toRow(page: PageRecord): RowRecord {
    return this.core.toRow(page);
  }

  /** The template pages of a database, in order. */
  templates(dbId: string): PageRecord[] {
    return this.workspace.templates(dbId);
  }

  /** A person by id, through the effects; the viewing person "me" is known without them. */
  person(id: string): DatabasePerson | undefined {
    if (this.effects.person) return this.effects.person(id);
    return id === 'me' ? { id: 'me', name: 'You' } : undefined;
  }

  /** Who is acting: the workspace store's actor. */
  get actor(): string {
    return this.workspace.actor;
  }

  /** Puts an automation's notification into the inbox. */
  notify(pageId: string, text: string): void {
    this.workspace.notify(pageId, text, 'automation');
  }

  /** The store's clock. */
  now(): number {
    return this.workspace.now();
  }

  /** The formula computer of the current workspace version. */
  computer(): FormulaComputer {
    const version = this.workspace.getVersion();
    if (this.cachedComputer?.version !== version) this.cachedComputer = { version, computer: new FormulaComputer(this, rollupValue) };
    return this.cachedComputer.computer;
  }

  // Databases

  /** Creates a database and returns its record. */
  create(options: NewDatabase): DatabaseRecord {
    return this.core.databaseOrThrow(createDatabase(this.core, options));
  }

  /** Renames an inline database; an unknown one is ignored. */
  setName(dbId: string, name: string): void {
    if (this.core.database(dbId)) this.core.transact(() => this.core.setField(dbId, 'name', name));
  }

  /** Sets an inline database's icon; an unknown one is ignored. */
  setIcon(dbId: string, icon: string | null): void {
    if (this.core.database(dbId)) this.core.transact(() => this.core.setField(dbId, 'icon', icon));
  }

  /** Marks the inline databases of a page detached or not by whether its blocks show them. */
  syncInlinePresence(hostPageId: string, shown: readonly string[]): void {
    syncInlinePresence(this.core, hostPageId, shown);
  }

  /** Deletes the databases hosted by pages deleted for good. */
  purgeHosted(pageIds: readonly string[]): void {
    purgeHosted(this.core, pageIds);
  }

  /** Copies a database's schema for a copied page. */
  duplicateSchema(sourceId: string, newDbId: string, hostPageId: string, copied: ReadonlyMap<string, string>): void {
    duplicateSchema(this.core, sourceId, newDbId, hostPageId, copied);
  }

  // Properties

  /** Adds a property and returns it as stored. */
  addProperty(dbId: string, options: NewProperty): PropertyRecord {
    return addProperty(this.core, dbId, options);
  }

  /** Merges a patch into a property; renames rewrite formulas that name it. */
  updateProperty(dbId: string, propId: string, patch: Partial<PropertyRecord>): void {
    updateProperty(this.core, dbId, propId, patch);
  }

  /** Changes a property's type, converting values; returns the undo. */
  changeType(dbId: string, propId: string, type: PropertyType): Undo {
    return changeType(this.core, this.computer(), dbId, propId, type);
  }

  /** Deletes a property; returns the undo. */
  deleteProperty(dbId: string, propId: string): Undo {
    return deleteProperty(this.core, dbId, propId);
  }

  /** Adds a copy of a property after it. */
  duplicateProperty(dbId: string, propId: string): PropertyRecord {
    return duplicateProperty(this.core, dbId, propId);
  }

  /** Moves a property before another, or to the end. */
  moveProperty(dbId: string, propId: string, beforeId?: string | null): void {
    moveProperty(this.core, dbId, propId, beforeId);
  }

  /** Shows a relation on the other side too, making its mirror property. */
  linkRelation(dbId: string, propId: string): PropertyRecord | undefined {
    return linkRelation(this.core, dbId, propId);
  }

  /** Stops showing a relation on the other side; returns the undo. */
  unlinkRelation(dbId: string, propId: string): Undo {
    return unlinkRelation(this.core, dbId, propId);
  }

  /** Points a relation at another database; returns the undo. */
  retargetRelation(dbId: string, propId: string, targetDbId: string): Undo {
    return retargetRelation(this.core, dbId, propId, targetDbId);
  }

  // Options

  /** Adds an option, or returns the one with that name. */
  addOption(dbId: string, propId: string, name: string, options?: NewOption): SelectOption {
    return addOption(this.core, dbId, propId, name, options);
  }

  /** Merges a patch into an option. */
  updateOption(dbId: string, propId: string, optionId: string, patch: Partial<SelectOption>): void {
    updateOption(this.core, dbId, propId, optionId, patch);
  }

  /** Deletes an option and its uses; returns the undo. */
  deleteOption(dbId: string, propId: string, optionId: string): Undo {
    return deleteOption(this.core, dbId, propId, optionId);
  }

  /** Moves an option, for a status optionally into another group. */
  moveOption(dbId: string, propId: string, optionId: string, index: number, groupId?: string): void {
    moveOption(this.core, dbId, propId, optionId, index, groupId);
  }

  // Views

  /** Adds a view to a set. */
  addView(dbId: string, set: string, layout: ViewLayout, options?: NewView): ViewRecord {
    return addView(this.core, dbId, set, layout, options);
  }

  /** Merges fields into a view. */
  updateView(dbId: string, viewId: string, patch: Partial<ViewRecord>): void {
    updateView(this.core, dbId, viewId, patch);
  }

  /** Gives a view another layout. */
  changeViewType(dbId: string, viewId: string, layout: ViewLayout): void {
    changeViewType(this.core, dbId, viewId, layout);
  }

  /** Deletes a view unless it is the last of its set. */
  deleteView(dbId: string, viewId: string): boolean {
    return deleteView(this.core, dbId, viewId);
  }

  /** Copies a view after itself. */
  duplicateView(dbId: string, viewId: string): ViewRecord | undefined {
    return duplicateView(this.core, dbId, viewId);
  }

  /** Moves a view before another, or to the end. */
  moveView(dbId: string, viewId: string, beforeId?: string | null): void {
    moveView(this.core, dbId, viewId, beforeId);
  }

  /** Copies one set's views into another. */
  copyViewSet(dbId: string, from: string, to: string): void {
    copyViewSet(this.core, dbId, from, to);
  }

  /** A set's views, making one when there are none. */
  ensureLinkedViews(dbId: string, set: string, layout?: ViewLayout): ViewRecord[] {
    return ensureLinkedViews(this.core, dbId, set, layout);
  }

  // Rows

  /** Adds a row and returns its page id; unless silent, automations of added rows run. */
  addRow(dbId: string, options: NewRow = {}): string {
    const added = addRow(this.core, dbId, options);
    if (added.templateId) void this.effects.copyContent?.(added.templateId, added.id);
    const row = this.core.row(added.id);
    if (!options.silent && row) this.runAutomations(dbId, { kind: 'added', row });
    return added.id;
  }

  /** Adds rows in one transaction, with no template and no automations; returns their page ids in order. */
  addRows(dbId: string, rows: readonly Pick<NewRow, 'title' | 'values'>[]): string[] {
    return this.core.transact(() => rows.map((row) => addRow(this.core, dbId, { ...row, templateId: null, silent: true }).id));
  }

  /** Writes one value of a row or template; a real change of a row runs its automations unless an automation wrote it. */
  setValue(rowId: string, propId: string, value: unknown, options: { fromAutomation?: boolean } = {}): void {
    const changed = setValue(this.core, rowId, propId, value);
    if (!changed?.isRow) return;
    const event: RowEvent = { kind: 'changed', row: changed.row, propertyId: propId, before: changed.before };
    this.runAutomations(changed.row.databaseId, event, options.fromAutomation);
  }

  /** Moves rows to Trash; returns the undo. */
  deleteRows(ids: readonly string[]): Undo {
    return deleteRows(this.core, ids);
  }

  /** Adds a copy of a row right after it and returns its id. */
  duplicateRow(rowId: string): string {
    const row = this.core.row(rowId);
    if (!row) throw new Error(`Unknown row ${rowId}`);
    const id = this.addRow(row.databaseId, { title: row.title, values: row.values, afterId: rowId, templateId: null });
    if (row.icon || row.cover) this.workspace.updatePage(id, { icon: row.icon, cover: row.cover }, { touch: false });
    void this.effects.copyContent?.(rowId, id);
    return id;
  }

  /** Re-orders a row among its database's rows. */
  moveRow(rowId: string, placement: Placement): void {
    this.workspace.moveRow(rowId, placement);
  }

  // Templates

  /** Makes a template page and returns its id. */
  createTemplate(dbId: string, title?: string): string {
    return createTemplate(this.core, dbId, title);
  }

  /** Copies a template with its content and returns the copy's id. */
  duplicateTemplate(templateId: string): string {
    const id = duplicateTemplate(this.core, templateId);
    void this.effects.copyContent?.(templateId, id);
    return id;
  }

  /** Deletes a template, clearing it as any view's default. */
  deleteTemplate(templateId: string): void {
    deleteTemplate(this.core, templateId);
  }

  /** Sets the default template of every view. */
  setDefaultTemplate(dbId: string, templateId: string | null): void {
    setDefaultTemplate(this.core, dbId, templateId);
  }

  // Automations

  /** Adds or replaces an automation. */
  saveAutomation(dbId: string, automation: AutomationRecord): void {
    this.core.dbMap(dbId);
    this.core.transact(() => this.core.put(dbId, 'automations', automation));
  }

  /** Deletes an automation. */
  deleteAutomation(dbId: string, automationId: string): void {
    this.core.dbMap(dbId);
    this.core.transact(() => this.core.remove(dbId, 'automations', automationId));
  }

  /** Runs the automations an event triggers. */
  runAutomations(dbId: string, event: RowEvent, fromAutomation = false): void {
    runAutomations(this, dbId, event, fromAutomation);
  }

  /** Runs a button property's actions on a row. */
  pressButton(rowId: string, propId: string): void {
    pressButton(this, rowId, propId);
  }

  /** Runs actions on a row. */
  perform(database: DatabaseRecord, rowId: string, actions: readonly ActionRecord[], isAutomation: boolean): void {
    perform(this, database, rowId, actions, isAutomation);
  }

  /** Repairs what edits merged from two devices can leave: shared unique numbers and one-sided links. */
  reconcile(): void {
    this.reconcileQueued = false;
    const ids = [...this.core.map.keys()];
    this.core.transact(() => {
      for (const id of ids) repairNumbers(this.core, id);
      for (const id of ids) reconcileLinks(this.core, id);
    });
  }

  private readonly onTransaction = (transaction: Y.Transaction): void => {
    if (transaction.local || this.reconcileQueued) return;
    this.reconcileQueued = true;
    queueMicrotask(() => {
      if (this.reconcileQueued) this.reconcile();
    });
  };
}
