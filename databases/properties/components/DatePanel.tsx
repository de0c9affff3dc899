import type { DatabaseRecord } from '../../schema';
import type { DateSettings, PropertyRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { DATE_FORMAT_CHOICES, TIME_FORMAT_CHOICES } from '../settingChoices';
import { SelectField } from './fields';

/** The date and time styles of a date or timestamp property. */
export function DatePanel({ database, property }: { database: DatabaseRecord; property: PropertyRecord }) {
  const { dbs } = useDatabaseServices();
  const settings: DateSettings = property.date ?? {};
  const store = (patch: DateSettings) => dbs.updateProperty(database.id, property.id, { date: { ...settings, ...patch } });
  return (
    <div className="prop-panel">
      <SelectField label="Date format" value={settings.format ?? 'short'} choices={DATE_FORMAT_CHOICES} onChange={(format) => store({ format })} />
      <SelectField label="Time format" value={settings.time ?? '12h'} choices={TIME_FORMAT_CHOICES} onChange={(time) => store({ time })} />
    </div>
  );
}
