import { useStore } from '../../state';
import { useServices } from '../../services';

/** The toast list at the bottom of the screen, announced politely. */
export function Toasts() {
  const { toasts } = useServices();
  useStore(toasts);
  const list = toasts.get();
  return (
    <div className="toasts" role="status" aria-live="polite">
      {list.map((entry) => (
        <div key={entry.id} className="toast">
          <span className="toast-message">{entry.message}</span>
          {entry.action && (
            <button type="button" className="toast-action" onClick={() => toasts.runAction(entry.id)}>
              {entry.action.label}
            </button>
          )}
        </div>
      ))}
    </div>
  );
}
