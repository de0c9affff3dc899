import { useStore } from '../../state';
import { commentsPanel } from '../../services';

/** Whether the comments panel is open; the calling view re-renders when that changes. */
export function useCommentsOpen(): boolean {
  useStore(commentsPanel);
  return commentsPanel.isOpen();
}
