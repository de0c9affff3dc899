export { WorkspaceStore, type CreatePageOptions, type DerivedData, type PagePatch, type TouchOption } from './WorkspaceStore';
export { restoreSet, trashTops } from './trashSets';
export {
  WORKSPACE_TEMPLATE,
  comparePages,
  listKeyOf,
  type ListKey,
  type PageFont,
  type PageKind,
  type PageRecord,
} from './pageRecord';
export { orderKeyIn, type Ordered, type Placement } from './orderKeys';
export type { InboxItem, Reminder, ReminderInput, ReminderSource } from './records';
