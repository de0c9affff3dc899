import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from 'react';

/** A labelled choice from a short list, stored as soon as it changes. */
export function SelectField<T extends string>({
  label,
  accessibleName,
  value,
  choices,
  placeholder,
  disabled,
  onChange,
}: {
  label: string;
  /** What assistive technology calls the choice, when the shown label is shorter. */
  accessibleName?: string;
  value: T | '';
  choices: readonly (readonly [T, string])[];
  /** Shown, and not choosable, while nothing is chosen. */
  placeholder?: string;
  disabled?: boolean;
  onChange: (value: T) => void;
}) {
  return (
    <label className="prop-field">
      <span className="prop-field-label">{label}</span>
      <select value={value} aria-label={accessibleName} disabled={disabled} onChange={(event) => onChange(event.target.value as T)}>
        {placeholder !== undefined && (
          <option value="" disabled>
            {placeholder}
          </option>
        )}
        {choices.map(([id, text]) => (
          <option key={id} value={id}>
            {text}
          </option>
        ))}
      </select>
    </label>
  );
}

/**
 * A labelled text field stored when it is left, on Enter, or when its panel closes; `clean`
 * rewrites the text as it is typed. A stored value that changes elsewhere shows once the field is not being edited.
 */
export function CommitField({
  label,
  accessibleName,
  value,
  placeholder,
  maxLength,
  clean,
  onCommit,
}: {
  label: string;
  /** What assistive technology calls the field, when the shown label is shorter. */
  accessibleName?: string;
  value: string;
  placeholder?: string;
  maxLength?: number;
  clean?: (text: string) => string;
  onCommit: (text: string) => void;
}) {
  const [draft, setDraft] = useState<string | null>(null);
  const pending = useRef({ draft, value, onCommit });
  useLayoutEffect(() => {
    pending.current = { draft, value, onCommit };
  });
  const commit = () => {
    if (draft !== null && draft !== value) onCommit(draft);
    pending.current.draft = null;
    setDraft(null);
  };
  // A panel closed by a press elsewhere goes away before its field hears that it lost the focus.
  useEffect(
    () => () => {
      const last = pending.current;
      if (last.draft !== null && last.draft !== last.value) last.onCommit(last.draft);
    },
    [],
  );
  return (
    <label className="prop-field">
      <span className="prop-field-label">{label}</span>
      <input
        type="text"
        aria-label={accessibleName}
        value={draft ?? value}
        placeholder={placeholder}
        maxLength={maxLength}
        onChange={(event) => setDraft(clean ? clean(event.target.value) : event.target.value)}
        onBlur={commit}
        onKeyDown={(event) => {
          if (event.key === 'Enter') commit();
        }}
      />
    </label>
  );
}

/** An on/off switch with its label. */
export function SwitchField({
  label,
  checked,
  disabled,
  onChange,
}: {
  label: string;
  checked: boolean;
  disabled?: boolean;
  onChange: (on: boolean) => void;
}) {
  return (
    <label className="prop-switch">
      <span className="prop-field-label">{label}</span>
      <input type="checkbox" role="switch" checked={checked} disabled={disabled} onChange={(event) => onChange(event.target.checked)} />
    </label>
  );
}

/** A short explanation under a setting. */
export function Hint({ children }: { children: ReactNode }) {
  return <p className="prop-hint">{children}</p>;
}
