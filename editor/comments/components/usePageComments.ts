import { useEffect, useMemo } from 'react';
import type * as Y from 'yjs';
import type { CommentsPanelState } from '../../../core/services';
import { CommentFocus } from '../CommentFocus';
import { CommentStore } from '../CommentStore';

/** The comment threads of one page document and its panel's focus, while the page is shown. */
export function usePageComments(pageId: string, doc: Y.Doc | null, panel: CommentsPanelState) {
  const comments = useMemo(() => (doc ? { store: new CommentStore(doc), focus: new CommentFocus() } : null), [doc]);
  useEffect(() => () => comments?.store.dispose(), [comments]);

  // A pending request for this page becomes the panel's draft.
  useEffect(() => {
    if (!comments) return;
    const take = (): void => {
      const pending = panel.take(pageId);
      if (!pending) return;
      comments.focus.setDraft(pending.kind === 'text' ? { kind: 'text', range: pending.range, quote: pending.quote } : { kind: 'block', blockId: pending.blockId });
    };
    take();
    return panel.subscribe(take);
  }, [comments, panel, pageId]);
  return comments;
}
