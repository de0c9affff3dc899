import { useStore } from '../../state';
import { useServices } from './ServicesContext';

/** Whether the comments panel is open; the calling view re-renders when that changes. */
export function useCommentsOpen(): boolean {
  const { comments } = useServices();
  useStore(comments);
  return comments.isOpen();
}
