import type { DatabaseRecord } from '../../schema';
import type { NumberSettings, PropertyRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { DECIMAL_CHOICES, NUMBER_FORMAT_CHOICES, SHOW_AS_CHOICES } from '../settingChoices';
import { SelectField } from './fields';

/** A number property's format, decimal places, drawing and the value that counts as full. */
export function NumberPanel({ database, property }: { database: DatabaseRecord; property: PropertyRecord }) {
  const { dbs } = useDatabaseServices();
  const settings: NumberSettings = property.number ?? {};
  const store = (patch: Partial<NumberSettings>) =>
    dbs.updateProperty(database.id, property.id, { number: { ...settings, ...patch } });
  const showAs = settings.showAs ?? 'number';
  return (
    <div className="prop-panel">
      <SelectField label="Number format" value={settings.format ?? 'number'} choices={NUMBER_FORMAT_CHOICES} onChange={(format) => store({ format })} />
      <SelectField
        label="Decimal places"
        value={settings.decimals == null ? 'default' : String(settings.decimals)}
        choices={DECIMAL_CHOICES}
        onChange={(v) => store({ decimals: v === 'default' ? null : Number(v) })}
      />
      <SelectField label="Show as" value={showAs} choices={SHOW_AS_CHOICES} onChange={(v) => store({ showAs: v })} />
      {showAs !== 'number' && (
        <label className="prop-field">
          <span className="prop-field-label">Divide by</span>
          <input
            type="number"
            min={1}
            defaultValue={settings.divideBy ?? 100}
            onChange={(event) => {
              const n = event.target.valueAsNumber;
              if (Number.isFinite(n) && n > 0) store({ divideBy: n });
            }}
          />
        </label>
      )}
    </div>
  );
}
