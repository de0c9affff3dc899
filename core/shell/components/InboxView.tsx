import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { pageRoute } from '../../routes';

/** The inbox route: reminder and automation notices, in this simple form a plain list. */
export function InboxView() {
  const app = useApp();
  useWorkspaceVersion();
  const items = app.store.inboxItems();
  return (
    <div className="view inbox">
      <h1>Inbox</h1>
      {items.length === 0 ? (
        <p className="muted">You're all caught up. Reminders you set with @ show up here.</p>
      ) : (
        <ul>
          {items.map((item) => (
            <li key={item.id} className={item.read ? 'inbox-item' : 'inbox-item is-unread'}>
              <a href={pageRoute(item.pageId)}>{item.title.replace(/^Remind: /, 'Reminder: ')}</a>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
