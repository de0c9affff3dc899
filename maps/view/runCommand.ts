import type { MapCommand } from './keyCommands';
import type { MapActions } from './MapActions';

/** What commands need beyond the actions: the scene's viewport moves and the view's dialogs. */
export interface CommandContext {
  readonly actions: MapActions;
  zoomBy(factor: number): void;
  zoomTo(zoom: number): void;
  fit(ids: Iterable<string> | undefined, maxZoom: number): void;
  visibleIds(): readonly string[];
  openSearch(): void;
  closeSearch(): boolean;
  openShortcuts(): void;
  confirmDelete(count: number, underneath: number, title: string): Promise<'branch' | 'lift' | null>;
}

/** Carries out a keyboard command; answers whether it was handled. */
export function runCommand(command: MapCommand, ctx: CommandContext): boolean {
  const { actions } = ctx;
  const { store } = actions;
  const selected = [...actions.selection];
  const single = selected.length === 1 ? selected[0]! : null;
  const editable = !actions.services.readOnly();
  switch (command.type) {
    case 'undo':
      if (editable) store.undo.undo();
      return true;
    case 'redo':
      if (editable) store.undo.redo();
      return true;
    case 'search':
      ctx.openSearch();
      return true;
    case 'duplicate':
      actions.duplicate(selected);
      return true;
    case 'selectAll':
      actions.select(ctx.visibleIds());
      return true;
    case 'openNotes':
      if (single !== null) actions.services.openNotes(single);
      return true;
    case 'toggleCollapse':
      if (single !== null) actions.toggleCollapse(single);
      return true;
    case 'fitAll':
      ctx.fit(undefined, 1.2);
      return true;
    case 'fitSelection':
      if (selected.length > 0) ctx.fit(selected, 1.4);
      return true;
    case 'shortcuts':
      ctx.openShortcuts();
      return true;
    case 'escape':
      if (actions.linkSource !== null) actions.linkSource = null;
      else if (ctx.closeSearch()) return true;
      actions.clear();
      return true;
    case 'delete':
      if (actions.selectedEdge !== null) {
        if (editable) store.deleteEdges([actions.selectedEdge]);
        actions.clear();
        return true;
      }
      void actions.remove(selected, (count, underneath) => ctx.confirmDelete(count, underneath, store.node(selected[0]!)?.title ?? ''));
      return true;
    case 'addChild':
      if (single !== null) actions.addChild(single);
      return single !== null;
    case 'addSibling':
      if (single !== null) actions.addSibling(single);
      return single !== null;
    case 'enter':
      if (single !== null) actions.addSibling(single);
      else if (selected.length === 0 && store.centralId !== null) actions.select([store.centralId]);
      return true;
    case 'rename':
      if (single !== null) actions.startRename(single);
      return true;
    case 'zoomIn':
      ctx.zoomBy(1.25);
      return true;
    case 'zoomOut':
      ctx.zoomBy(0.8);
      return true;
    case 'zoomReset':
      ctx.zoomTo(1);
      return true;
    case 'nudge':
      actions.nudge(command.dx, command.dy);
      return true;
    case 'select':
      actions.moveSelection(command.dx, command.dy);
      return true;
    case 'typeRename':
      if (single === null) return false;
      actions.startRename(single, command.seed);
      return true;
    default: {
      const never: never = command;
      return never;
    }
  }
}
