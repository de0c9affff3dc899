import type { AnyExtension, EditorOptions } from '@tiptap/core';
import { ColumnDrop } from '../drop';
import { PasteHandling } from '../paste/PasteHandling';
import { SlashCommand, type SlashRenderer } from '../slash/SlashCommand';
import { BlockRangeSelect } from './BlockRangeSelect';
import { EditingInputRules, RULE_OWNERS } from './inputRules';
import { EditingKeys } from './editingKeys';
import { SelectionGuard } from './selectionGuard';
import { ClickBelow } from './clickBelow';

/**
 * Block-range selection, column drop, the keys, typing rules and paste of the page editor, the
 * selection guard and the click below the last block, in that order.
 */
export function editingExtensions(): AnyExtension[] {
  return [BlockRangeSelect, ColumnDrop, EditingKeys, EditingInputRules, PasteHandling, SelectionGuard, ClickBelow];
}

/** The slash command, when the editor has a host and a menu to draw it with. */
export function slashExtensions(hasHost: boolean, render: SlashRenderer | undefined): AnyExtension[] {
  return hasHost && render ? [SlashCommand.configure({ render })] : [];
}

/**
 * Editor options that leave typing and paste rules to these extensions and to link detection, and
 * leave out the core extension that reports deleted content: nothing here listens to it, and it
 * replayed every change on a timer after each keystroke.
 */
export const EDITOR_OPTIONS: Pick<EditorOptions, 'enableInputRules' | 'enablePasteRules' | 'enableCoreExtensions'> = {
  enableInputRules: [...RULE_OWNERS.input],
  enablePasteRules: [...RULE_OWNERS.paste],
  enableCoreExtensions: { delete: false },
};
