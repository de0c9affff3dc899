import { useRef, useState, type KeyboardEvent } from 'react';
import type { Person } from '../../../core/app';
import { memberSuggestions, mentionQuery, mentionsIn } from '../messageText';
import type { MessageInput } from '../CommentStore';
import { Avatar } from './Avatar';

/** A two-line message field with member suggestions after "@"; Enter sends, Shift+Enter breaks the line. */
export function Composer({
  placeholder,
  members,
  autoFocus = false,
  onSend,
  onCancel,
}: {
  readonly placeholder: string;
  readonly members: readonly Person[];
  readonly autoFocus?: boolean;
  readonly onSend: (message: MessageInput) => void;
  readonly onCancel?: () => void;
}) {
  const [text, setText] = useState('');
  const [caret, setCaret] = useState(0);
  const [active, setActive] = useState(0);
  const remembered = useRef<Person[]>([]);
  const field = useRef<HTMLTextAreaElement | null>(null);
  const query = mentionQuery(text, caret);
  const suggestions = query ? memberSuggestions(query.query, members) : [];

  const pick = (member: Person): void => {
    if (!query) return;
    const next = `${text.slice(0, query.start)}@${member.name} ${text.slice(caret)}`;
    const at = query.start + member.name.length + 2;
    remembered.current = [...remembered.current, member];
    setText(next);
    setCaret(at);
    setActive(0);
    requestAnimationFrame(() => field.current?.setSelectionRange(at, at));
  };

  const send = (): void => {
    const trimmed = text.trim();
    if (trimmed === '') return;
    onSend({ text: trimmed, mentions: mentionsIn(trimmed, remembered.current) });
    remembered.current = [];
    setText('');
    setCaret(0);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>): void => {
    if (suggestions.length > 0) {
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        const step = event.key === 'ArrowDown' ? 1 : suggestions.length - 1;
        setActive((active + step) % suggestions.length);
        return;
      }
      if (event.key === 'Enter' || event.key === 'Tab') {
        event.preventDefault();
        const member = suggestions[active];
        if (member) pick(member);
        return;
      }
    }
    if (event.key === 'Enter' && !event.shiftKey) {
      event.preventDefault();
      send();
    } else if (event.key === 'Escape' && onCancel) {
      event.preventDefault();
      event.stopPropagation();
      onCancel();
    }
  };

  return (
    <div className="comment-composer">
      <textarea
        ref={field}
        rows={2}
        className="comment-field"
        placeholder={placeholder}
        aria-label={placeholder}
        value={text}
        // Focusing a new draft's field lets the user type at once.
        autoFocus={autoFocus}
        onChange={(event) => {
          setText(event.target.value);
          setCaret(event.target.selectionStart);
          setActive(0);
        }}
        onSelect={(event) => setCaret(event.currentTarget.selectionStart)}
        onKeyDown={onKeyDown}
      />
      {suggestions.length > 0 && (
        <ul className="comment-mentions" role="listbox" aria-label="Mention someone">
          {suggestions.map((member, index) => (
            <li
              key={member.id}
              role="option"
              aria-selected={index === active}
              className={index === active ? 'is-active' : undefined}
              onMouseDown={(event) => {
                event.preventDefault();
                pick(member);
              }}
            >
              <Avatar id={member.id} name={member.name} />
              {member.name}
            </li>
          ))}
        </ul>
      )}
      <div className="comment-actions">
        {onCancel && (
          <button type="button" className="comment-button" onClick={onCancel}>
            Cancel
          </button>
        )}
        <button type="button" className="comment-button is-primary" disabled={text.trim() === ''} onClick={send}>
          Comment
        </button>
      </div>
    </div>
  );
}
