import { useState } from 'react';
import { AlarmClock } from 'lucide-react';
import type { InboxItem } from '../../workspace';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { localeSetting } from '../../settings';
import { useSettings } from '../../services';
import { navigate, pageRoute } from '../../routes';
import { relativeTime, useNow } from '../../ui';

/** Whether the platform can show system notifications and their permission is still undecided. */
function permissionUndecided(): boolean {
  return typeof Notification !== 'undefined' && Notification.permission === 'default';
}

function InboxEntry({ item, now }: { readonly item: InboxItem; readonly now: number }) {
  const { store } = useApp();
  const prefs = useSettings();
  const page = store.getPage(item.pageId);
  const open = (): void => {
    store.markInboxRead(item.id);
    if (page) navigate(pageRoute(page.id));
  };
  return (
    <li className={item.read ? 'inbox-item' : 'inbox-item is-unread'}>
      <button type="button" className="inbox-main" onClick={open}>
        <span className="inbox-icon" aria-hidden="true">
          <AlarmClock size={16} />
        </span>
        <span className="inbox-text">
          <span className="inbox-title">{item.title.replace(/^Remind: /, 'Reminder: ')}</span>
          <span className="inbox-meta">
            {page && `${page.icon ? `${page.icon} ` : ''}${page.title || 'Untitled'} · `}
            {relativeTime(item.createdAt, now, localeSetting(prefs))}
          </span>
        </span>
      </button>
      <button type="button" className="inbox-toggle" onClick={() => store.markInboxRead(item.id, !item.read)}>
        {item.read ? 'Mark as unread' : 'Mark as read'}
      </button>
    </li>
  );
}

/** The inbox route: fired reminders and automation notices, newest first, with their read marks. */
export function InboxView() {
  const { store } = useApp();
  useWorkspaceVersion();
  const now = useNow(60_000);
  const [askable, setAskable] = useState(permissionUndecided);
  const items = [...store.inboxItems()].sort((a, b) => b.createdAt - a.createdAt);
  const unread = items.filter((item) => !item.read);
  const ask = (): void => {
    void Notification.requestPermission().finally(() => setAskable(permissionUndecided()));
  };
  return (
    <div className="view inbox">
      <h1>Inbox</h1>
      {askable && (
        <div className="inbox-prompt">
          <span>Get a system notification when a reminder is due.</span>
          <button type="button" className="button" onClick={ask}>
            Turn on notifications
          </button>
        </div>
      )}
      {unread.length > 1 && (
        <button type="button" className="inbox-all" onClick={() => store.markAllInboxRead()}>
          Mark all as read
        </button>
      )}
      {items.length === 0 ? (
        <p className="muted">You're all caught up. Reminders you set with @ show up here.</p>
      ) : (
        <ul className="inbox-list">
          {items.map((item) => (
            <InboxEntry key={item.id} item={item} now={now} />
          ))}
        </ul>
      )}
    </div>
  );
}
