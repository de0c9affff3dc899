import type { AnyExtension } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import Collaboration from '@tiptap/extension-collaboration';
import { Placeholder } from '@tiptap/extensions';
import type * as Y from 'yjs';
import type { EditorHost } from '../core/app';
import { blockSchemaExtensions } from './schema/blockSchema';
import { EditorContextExtension } from './editorContext';
import { LinkClicks } from './linkClicks';
import { BlockFlash } from './blockFlash';
import { KeepNodeViews } from './views/keepNodeViews';
import { LiveBlocks } from './views/liveBlocks';
import { editingExtensions, slashExtensions } from './input/editingExtensions';
import type { SlashRenderer } from './slash/SlashCommand';
import { MentionSuggestion, type MentionRenderer } from './links/MentionSuggestion';
import { CommentHighlights, type CommentHighlightsOptions } from './comments/CommentHighlights';

/** The text an empty line shows unless the caller gives its own. */
export const DEFAULT_PLACEHOLDER = "Type '/' for commands";

/** What one editor instance is built over. */
export interface EditorConfig {
  /** The fragment "content" of the page's (or synced block's) shared document. */
  readonly fragment: Y.XmlFragment;
  readonly host: EditorHost | null;
  /** 0 for the page editor, one more per level of nesting. */
  readonly depth: number;
  /** The synced block whose content the fragment is, when it is one. */
  readonly syncedId?: string | null;
  readonly placeholder?: string;
  /** Draws the slash menu; without it (or without a host) "/" is plain text. */
  readonly slashMenu?: SlashRenderer;
  /** Draws the "@" and "[[" menus; without it (or without a host) they are plain text. */
  readonly mentionMenu?: MentionRenderer;
  /** The page's comment threads and panel, whose highlights the editor draws. */
  readonly comments?: CommentHighlightsOptions['comments'];
}

function placeholderFor(node: PmNode, fallback: string): string {
  switch (node.type.name) {
    case 'heading':
      return `Heading ${String(node.attrs.level)}`;
    case 'detailsSummary':
      return 'Toggle';
    case 'codeBlock':
      return '';
    default:
      return fallback;
  }
}

/** The extensions of one editor, in installation order, bound to its shared document. */
export function editorExtensions({ fragment, host, depth, syncedId = null, placeholder, slashMenu, mentionMenu, comments = null }: EditorConfig): AnyExtension[] {
  const fallback = placeholder ?? DEFAULT_PLACEHOLDER;
  return [
    ...blockSchemaExtensions(),
    EditorContextExtension.configure({ host, depth, syncedId }),
    LinkClicks,
    BlockFlash,
    KeepNodeViews,
    LiveBlocks,
    ...editingExtensions(),
    Placeholder.configure({
      includeChildren: true,
      // The style sheet shows these only while the editor has focus.
      placeholder: ({ node }) => placeholderFor(node, fallback),
    }),
    ...slashExtensions(host !== null, slashMenu),
    ...(host && mentionMenu ? [MentionSuggestion.configure({ render: mentionMenu })] : []),
    ...(comments ? [CommentHighlights.configure({ comments })] : []),
    Collaboration.configure({ fragment }),
  ];
}
