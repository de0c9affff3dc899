import { useSyncExternalStore } from 'react';
import { commentsPanel } from '..';

/** Whether the comments panel is open; the calling view re-renders when that changes. */
export function useCommentsOpen(): boolean {
  return useSyncExternalStore(
    (listener) => commentsPanel.subscribe(listener),
    () => commentsPanel.isOpen(),
  );
}
