import type { Editor, Range } from '@tiptap/core';
import { newId } from '../../core/ids';
import type { SuggestionItem } from './suggestionItems';

/** What the menu needs to turn a chosen row into a mention. */
export interface MentionTarget {
  readonly pageId: string;
  createPage(parentId: string | null, title?: string): string;
}

/** The mention's attributes for a chosen row; a new-page row creates its sub-page first. */
export function mentionAttrs(item: SuggestionItem, target: MentionTarget): Record<string, unknown> {
  const mentionId = newId('mention');
  switch (item.kind) {
    case 'page':
      return { kind: 'page', id: item.page.id, label: item.page.title, mentionId, hasTime: false, reminderAt: null };
    case 'newPage': {
      const id = target.createPage(target.pageId, item.title);
      return { kind: 'page', id, label: item.title, mentionId, hasTime: false, reminderAt: null };
    }
    case 'person':
      return { kind: 'person', id: item.person.id, label: item.person.name, mentionId, hasTime: false, reminderAt: null };
    case 'date': {
      const { date, hasTime, label, reminderAt } = item.choice;
      return { kind: 'date', id: date, label, mentionId, hasTime, reminderAt };
    }
    default: {
      const unknown: never = item;
      throw new RangeError(`Unknown suggestion ${JSON.stringify(unknown)}`);
    }
  }
}

/** Replaces the typed trigger and query with a mention followed by one space. */
export function insertMention(editor: Editor, range: Range, item: SuggestionItem, target: MentionTarget): void {
  editor
    .chain()
    .focus()
    .insertContentAt(range, [
      { type: 'mention', attrs: mentionAttrs(item, target) },
      { type: 'text', text: ' ' },
    ])
    .run();
}
