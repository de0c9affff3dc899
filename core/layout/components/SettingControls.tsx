import { useId, type ReactNode } from 'react';

/** A labelled settings row: the label and its description on the left, the control on the right. */
export function SettingRow({ label, description, control }: { label: string; description?: ReactNode; control: (describedBy?: string) => ReactNode }) {
  const id = useId();
  return (
    <div className="settings-row">
      <div>
        <div>{label}</div>
        {description !== undefined && (
          <div id={id} className="menu-description">
            {description}
          </div>
        )}
      </div>
      {control(description === undefined ? undefined : id)}
    </div>
  );
}

/** A setting chosen from a list: each option a value and the text shown for it. */
export function SettingSelect<T extends string>({
  label,
  description,
  value,
  options,
  onChange,
}: {
  label: string;
  description?: ReactNode;
  value: T;
  options: readonly (readonly [T, string])[];
  onChange: (value: T) => void;
}) {
  return (
    <SettingRow
      label={label}
      description={description}
      control={(describedBy) => (
        <select aria-label={label} aria-describedby={describedBy} value={value} onChange={(event) => onChange(event.target.value as T)}>
          {options.map(([option, text]) => (
            <option key={option} value={option}>
              {text}
            </option>
          ))}
        </select>
      )}
    />
  );
}

/** A setting switched on or off. */
export function SettingSwitch({
  label,
  description,
  checked,
  onChange,
}: {
  label: string;
  description?: ReactNode;
  checked: boolean;
  onChange: (checked: boolean) => void;
}) {
  return (
    <SettingRow
      label={label}
      description={description}
      control={(describedBy) => (
        <input
          type="checkbox"
          role="switch"
          className="switch"
          aria-label={label}
          aria-describedby={describedBy}
          checked={checked}
          onChange={(event) => onChange(event.target.checked)}
        />
      )}
    />
  );
}
