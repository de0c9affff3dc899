import { useLayoutEffect, useRef, useState } from 'react';
import type { PropertyRecord, RowRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import type { Owe } from './owe';
import { textPlaceholder, textToStore, textWarning, typedText, type TextType } from '../textValue';

const MAX_HEIGHT = 240;

/** The text area of the title, text, url, email and phone types; writes a changed text on closing. */
export function TextEditor({ row, property, type, owe, onDone }: { row: RowRecord; property: PropertyRecord; type: TextType; owe: Owe; onDone: () => void }) {
  const { dbs } = useDatabaseServices();
  const stored = row.values[property.id];
  const [initial] = useState(() => (type === 'title' ? row.title : typeof stored === 'string' ? stored : ''));
  const [text, setText] = useState(initial);
  const field = useRef<HTMLTextAreaElement>(null);

  const change = (typed: string) => {
    const next = typedText(type, typed);
    setText(next);
    owe(next === initial ? null : () => dbs.setValue(row.id, type === 'title' ? 'title' : property.id, textToStore(type, next)));
  };

  useLayoutEffect(() => {
    const el = field.current;
    if (!el) return;
    el.style.height = 'auto';
    el.style.height = `${Math.min(el.scrollHeight, MAX_HEIGHT)}px`;
  }, [text]);

  useLayoutEffect(() => {
    const el = field.current;
    if (!el) return;
    el.focus();
    el.setSelectionRange(el.value.length, el.value.length);
  }, []);

  const warning = textWarning(type, text);
  return (
    <div className="db-editor-text">
      <textarea
        ref={field}
        className="db-field db-textarea"
        rows={1}
        value={text}
        placeholder={textPlaceholder(type)}
        aria-label={property.name}
        aria-invalid={warning !== null}
        onChange={(e) => change(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter' && !e.shiftKey && !e.nativeEvent.isComposing) {
            e.preventDefault();
            onDone();
          }
        }}
      />
      {warning && (
        <div className="db-editor-warning" role="status">
          {warning}
        </div>
      )}
    </div>
  );
}
