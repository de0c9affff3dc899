import { useLayoutEffect, useRef, useState } from 'react';
import { cleanTitle } from '../pageState';
import { isPrintable, type BodyHandoff } from '../bodyHandoff';

/** Makes a text field exactly as tall as its text. */
function fitHeight(element: HTMLTextAreaElement): void {
  element.style.height = 'auto';
  element.style.height = `${element.scrollHeight}px`;
}

/**
 * The page title: grows with its text, drops newlines and stores every change. Changes from
 * elsewhere replace the text unless the field has focus. Enter, or Arrow Down at the end,
 * moves into the body.
 */
export function TitleField({
  title,
  placeholder,
  readOnly,
  autoFocus,
  handoff,
  onChange,
}: {
  title: string;
  placeholder: string;
  readOnly: boolean;
  autoFocus: boolean;
  handoff: BodyHandoff;
  onChange: (title: string) => void;
}) {
  const field = useRef<HTMLTextAreaElement>(null);
  const [text, setText] = useState(title);
  const [focused, setFocused] = useState(false);
  const shown = focused ? text : title;

  const measured = useRef(false);
  useLayoutEffect(() => {
    const element = field.current;
    // The first fit waits for the observer below, which hears of the field once it is laid out
    // (before it is painted): measuring here would lay out the whole new screen an extra time.
    if (element && measured.current) fitHeight(element);
  }, [shown]);

  // The same text takes more or fewer lines when the page gets narrower or wider.
  useLayoutEffect(() => {
    const element = field.current;
    if (!element) return;
    if (typeof ResizeObserver === 'undefined') {
      measured.current = true;
      fitHeight(element);
      return;
    }
    let width: number | null = null;
    const observer = new ResizeObserver(() => {
      if (element.clientWidth === width) return;
      width = element.clientWidth;
      measured.current = true;
      fitHeight(element);
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  return (
    <textarea
      ref={field}
      className="page-title"
      aria-label="Page title"
      rows={1}
      placeholder={placeholder}
      readOnly={readOnly}
      autoFocus={autoFocus && !readOnly}
      value={shown}
      spellCheck
      onFocus={() => {
        setText(title);
        setFocused(true);
      }}
      onBlur={() => setFocused(false)}
      onChange={(event) => {
        const next = cleanTitle(event.target.value);
        setText(next);
        onChange(next);
      }}
      onKeyDown={(event) => {
        if (event.nativeEvent.isComposing) return;
        const element = event.currentTarget;
        const atEnd = element.selectionStart === element.value.length && element.selectionEnd === element.value.length;
        if (event.key === 'Enter' || (event.key === 'ArrowDown' && atEnd)) {
          event.preventDefault();
          handoff.enter();
        } else if (handoff.waiting && isPrintable(event) && handoff.type(event.key)) {
          // Typed after Enter while the body is still loading: it belongs at the start of the body.
          event.preventDefault();
        }
      }}
    />
  );
}
