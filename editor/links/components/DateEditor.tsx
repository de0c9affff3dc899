import { useCallback, useLayoutEffect, useRef, useState } from 'react';
import type { Editor } from '@tiptap/core';
import { useDismiss, floatingPosition } from '../../../core/ui';
import { REMINDER_OPTIONS, dateFields, dateFromFields, type DateFields } from '../dates';
import './links.css';

/** The "Edit date" pop-over of a date mention: date, time and reminder, applied as they change. */
export function DateEditor({
  editor,
  pos,
  locale,
  onClose,
}: {
  readonly editor: Editor;
  readonly pos: number;
  readonly locale: string | undefined;
  readonly onClose: () => void;
}) {
  const node = editor.state.doc.nodeAt(pos);
  const attrs = node?.attrs ?? {};
  const [fields, setFields] = useState<DateFields>(() =>
    dateFields(String(attrs.id ?? ''), attrs.hasTime === true, typeof attrs.reminderAt === 'number' ? attrs.reminderAt : null),
  );
  const panel = useRef<HTMLDivElement | null>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const close = useCallback(() => {
    onClose();
    editor.view.focus();
  }, [editor, onClose]);
  useDismiss(panel, close);

  useLayoutEffect(() => {
    const dom = editor.view.nodeDOM(pos);
    const el = panel.current;
    if (!(dom instanceof HTMLElement) || !el) return;
    setPlace(floatingPosition(dom.getBoundingClientRect(), { width: el.offsetWidth, height: el.offsetHeight }, 'below', 6));
  }, [editor, pos]);

  const change = (next: DateFields): void => {
    setFields(next);
    const current = editor.state.doc.nodeAt(pos);
    const attrsNext = dateFromFields(next, new Date(), locale);
    if (!current || current.type.name !== 'mention' || !attrsNext) return;
    editor.view.dispatch(editor.state.tr.setNodeMarkup(pos, undefined, { ...current.attrs, ...attrsNext }));
  };

  if (!node) return null;
  return (
    <div ref={panel} className="editor-menu date-editor" role="dialog" aria-label="Edit date" style={place ?? { visibility: 'hidden' }}>
      <label className="date-editor-row">
        <span>Date</span>
        <input className="editor-field" type="date" value={fields.day} onChange={(e) => change({ ...fields, day: e.target.value })} />
      </label>
      <label className="date-editor-row">
        <span>Time</span>
        <input className="editor-field" type="time" value={fields.time} onChange={(e) => change({ ...fields, time: e.target.value })} />
      </label>
      <label className="date-editor-row">
        <span>Remind</span>
        <select
          className="editor-field"
          value={fields.option}
          onChange={(e) => change({ ...fields, option: e.target.value as DateFields['option'] })}
        >
          {REMINDER_OPTIONS.filter(({ id }) => id !== 'at' || fields.time !== '' || fields.option === 'at').map(({ id, label }) => (
            <option key={id} value={id}>
              {label}
            </option>
          ))}
        </select>
      </label>
    </div>
  );
}
