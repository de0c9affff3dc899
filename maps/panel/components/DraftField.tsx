import { useState, type KeyboardEvent } from 'react';

interface Props {
  readonly label: string;
  readonly value: string;
  readonly placeholder?: string;
  readonly onChange: (text: string) => void;
  readonly readOnly: boolean;
  readonly multiline?: boolean;
  /** Suggestions offered under the field (a data list id). */
  readonly list?: string;
  readonly onKeyDown?: (event: KeyboardEvent<HTMLInputElement | HTMLTextAreaElement>) => void;
  readonly onBlur?: () => void;
}

/**
 * A labelled text field that keeps its own text while focused, so a change arriving from the
 * map (another device, undo) never moves the caret; it shows the map's text again once left.
 */
export function DraftField({ label, value, placeholder, onChange, readOnly, multiline, list, onKeyDown, onBlur }: Props) {
  const [draft, setDraft] = useState<string | null>(null);
  const shown = draft ?? value;
  const common = {
    'aria-label': label,
    className: 'nm-field',
    placeholder,
    value: shown,
    readOnly,
    onFocus: () => setDraft(value),
    onBlur: () => {
      setDraft(null);
      onBlur?.();
    },
    onKeyDown,
    onChange: (e: { target: { value: string } }) => {
      setDraft(e.target.value);
      onChange(e.target.value);
    },
  };
  return (
    <label className="nm-panel-row">
      <span className="nm-panel-label">{label}</span>
      {multiline ? <textarea rows={3} {...common} /> : <input type="text" list={list} {...common} />}
    </label>
  );
}
