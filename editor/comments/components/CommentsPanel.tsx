import { useEffect, useRef, useState } from 'react';
import { X } from 'lucide-react';
import type { Person } from '../../../core/app';
import { useStore } from '../../../core/state';
import { localeSetting } from '../../../core/settings';
import { relativeTime, useNow } from '../../../core/ui';
import { useSettings } from '../../../core/services';
import type { CommentFocus } from '../CommentFocus';
import type { CommentStore } from '../CommentStore';
import type { CommentAnchor, CommentThread } from '../records';
import { messageRuns } from '../messageText';
import { Avatar } from './Avatar';
import { Composer } from './Composer';
import './comments.css';

/** What the comments panel of one page works with. */
export interface CommentsPanelProps {
  readonly store: CommentStore;
  readonly focus: CommentFocus;
  readonly me: Person;
  readonly members: readonly Person[];
  readonly canComment: boolean;
  readonly onClose: () => void;
}

function anchorLabel(anchor: CommentAnchor): string {
  return anchor.kind === 'block' ? 'On a block' : 'On the page';
}

function ThreadCard({ thread, props, now }: { readonly thread: CommentThread; readonly props: CommentsPanelProps; readonly now: number }) {
  const { store, focus, me, members, canComment } = props;
  const prefs = useSettings();
  const card = useRef<HTMLElement | null>(null);
  const active = focus.active === thread.id;
  useEffect(() => {
    if (active) card.current?.scrollIntoView({ block: 'nearest' });
  }, [active]);
  return (
    <article ref={card} className={active ? 'comment-thread is-active' : 'comment-thread'} onClick={() => focus.setActive(thread.id)}>
      {thread.anchor.kind === 'text' ? (
        <button
          type="button"
          className="comment-quote"
          title="Show in the page"
          onClick={(event) => {
            event.stopPropagation();
            focus.reveal(thread.id);
          }}
        >
          {thread.anchor.quote}
        </button>
      ) : (
        <div className="comment-anchor">{anchorLabel(thread.anchor)}</div>
      )}
      {thread.messages.map((message) => (
        <div key={message.id} className="comment-message">
          <div className="comment-head">
            <Avatar id={message.authorId} name={message.authorName} />
            <span className="comment-author">{message.authorName}</span>
            <span className="comment-time">{relativeTime(message.createdAt, now, localeSetting(prefs))}</span>
            {canComment && message.authorId === me.id && (
              <button
                type="button"
                className="comment-icon-button"
                aria-label="Delete comment"
                title="Delete comment"
                onClick={(event) => {
                  event.stopPropagation();
                  store.deleteMessage(thread.id, message.id);
                }}
              >
                <X size={14} />
              </button>
            )}
          </div>
          <p className="comment-text">
            {messageRuns(message.text, members).map((run, index) => (run.bold ? <strong key={index}>{run.text}</strong> : run.text))}
          </p>
        </div>
      ))}
      {canComment &&
        (thread.resolved ? (
          <button type="button" className="comment-button" onClick={() => store.setResolved(thread.id, false)}>
            Reopen
          </button>
        ) : (
          <>
            <Composer placeholder="Reply…" members={members} onSend={(message) => store.reply(thread.id, message, me)} />
            <button type="button" className="comment-button" onClick={() => store.setResolved(thread.id, true)}>
              Resolve
            </button>
          </>
        ))}
    </article>
  );
}

/** The comments beside a page: open and resolved threads, the draft of a new one, replies. */
export function CommentsPanel(props: CommentsPanelProps) {
  const { store, focus, me, members, canComment, onClose } = props;
  useStore(store);
  useStore(focus);
  const now = useNow(60_000);
  const [tab, setTab] = useState<'open' | 'resolved'>('open');
  const threads = store.threads();
  const resolved = threads.filter((thread) => thread.resolved);
  const shown = tab === 'open' ? threads.filter((thread) => !thread.resolved) : resolved;
  const draft = focus.draft;

  useEffect(() => {
    focus.setShown(true);
    return () => focus.setShown(false);
  }, [focus]);

  return (
    <aside className="comments-panel" aria-label="Comments">
      <header className="comments-head">
        <h2>Comments</h2>
        <button type="button" className="comment-icon-button" aria-label="Close comments" title="Close comments" onClick={onClose}>
          <X size={16} />
        </button>
      </header>
      <div className="comments-tabs" role="tablist">
        <button type="button" role="tab" aria-selected={tab === 'open'} onClick={() => setTab('open')}>
          Open
        </button>
        <button type="button" role="tab" aria-selected={tab === 'resolved'} onClick={() => setTab('resolved')}>
          {resolved.length > 0 ? `Resolved (${resolved.length})` : 'Resolved'}
        </button>
      </div>
      {draft && (
        <div className="comment-thread is-active comment-draft">
          {draft.kind === 'text' ? <div className="comment-quote">{draft.quote}</div> : <div className="comment-anchor">{draft.kind === 'block' ? 'On a block' : 'On the page'}</div>}
          <Composer
            placeholder="Add a comment…"
            members={members}
            autoFocus
            onCancel={() => focus.setDraft(null)}
            onSend={(message) => {
              const anchor: CommentAnchor =
                draft.kind === 'text' ? { kind: 'text', quote: draft.quote, from: draft.range.from, to: draft.range.to } : draft;
              const id = store.create(anchor, message, me);
              focus.setDraft(null);
              setTab('open');
              focus.setActive(id);
            }}
          />
        </div>
      )}
      {canComment && !draft && tab === 'open' && (
        <button type="button" className="comment-button comment-on-page" onClick={() => focus.setDraft({ kind: 'page' })}>
          Comment on the page
        </button>
      )}
      <div className="comments-list">
        {shown.length === 0 && !draft && (
          <p className="comments-empty">{tab === 'open' ? 'No comments yet. Select text and choose Comment, or use a block’s menu.' : 'No resolved comments.'}</p>
        )}
        {shown.map((thread) => (
          <ThreadCard key={thread.id} thread={thread} props={props} now={now} />
        ))}
      </div>
    </aside>
  );
}
