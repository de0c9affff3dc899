import { useDatabaseServices } from '../../frame';
import { newGrouping, type DatabaseRecord, type ViewRecord } from '../../schema';
import type { PropertyType } from '../../values';
import { Choice, Toggle } from './SettingControls';

type SettingsProps = { database: DatabaseRecord; view: ViewRecord; onChange: (patch: Partial<ViewRecord>) => void };

const BOARD_GROUP_TYPES: ReadonlySet<PropertyType> = new Set(['select', 'status', 'multi_select', 'person', 'checkbox', 'relation', 'text', 'date', 'created_by']);
const DATE_LIKE: ReadonlySet<PropertyType> = new Set(['date', 'created_time', 'last_edited_time']);
const ZOOMS: readonly (readonly [ViewRecord['timelineScale'], string])[] = [
  ['day', 'Hours'], ['week', 'Days'], ['month', 'Weeks'], ['quarter', 'Months'], ['year', 'Quarters'],
];

/** The card settings of boards and galleries: preview, preview property, size, and a board's grouping. */
export function CardSettings({ database, view, onChange }: SettingsProps) {
  const files = database.properties.filter((p) => p.type === 'files');
  // The Group tab may have grouped by another type; that property stays on offer here too.
  const groupable = database.properties.filter((p) => BOARD_GROUP_TYPES.has(p.type) || p.id === view.groupBy?.propertyId);
  const grouped = groupable.some((p) => p.id === view.groupBy?.propertyId);
  const preview = view.cardPreview === 'files' && files.length === 0 ? 'none' : view.cardPreview;
  return (
    <>
      <Choice
        label="Card preview"
        value={preview}
        onChange={(v) =>
          onChange(
            v === 'files'
              ? { cardPreview: 'files', cardFilesProperty: files.find((p) => p.id === view.cardFilesProperty)?.id ?? files[0]!.id }
              : { cardPreview: v === 'cover' ? 'cover' : 'none' },
          )
        }
      >
        <option value="none">None</option>
        <option value="cover">Page cover</option>
        {files.length > 0 && <option value="files">Files & media</option>}
      </Choice>
      {preview === 'files' && files.length > 1 && (
        <Choice label="Image from" value={view.cardFilesProperty ?? files[0]!.id} onChange={(cardFilesProperty) => onChange({ cardFilesProperty })}>
          {files.map((p) => (
            <option key={p.id} value={p.id}>
              {p.name || 'Untitled'}
            </option>
          ))}
        </Choice>
      )}
      <Choice label="Card size" value={view.cardSize} onChange={(v) => onChange({ cardSize: v === 'small' ? 'small' : v === 'large' ? 'large' : 'medium' })}>
        <option value="small">Small</option>
        <option value="medium">Medium</option>
        <option value="large">Large</option>
      </Choice>
      {view.type === 'board' && (
        <Choice label="Group by" value={grouped ? view.groupBy!.propertyId : ''} onChange={(id) => onChange({ groupBy: newGrouping(id) })}>
          {!grouped && (
            <option value="" disabled>
              Choose a property…
            </option>
          )}
          {groupable.map((p) => (
            <option key={p.id} value={p.id}>
              {p.name || 'Untitled'}
            </option>
          ))}
        </Choice>
      )}
    </>
  );
}

/** The date settings of calendars and timelines: which property dates rows, and the timeline's end, zoom and table. */
export function DateSettings({ database, view, onChange }: SettingsProps) {
  const { dbs } = useDatabaseServices();
  const dated = database.properties.filter((p) => DATE_LIKE.has(p.type));
  const current = dated.find((p) => p.id === view.dateProperty) ?? dated[0];
  const timeline = view.type === 'timeline';
  return (
    <>
      {current ? (
        <Choice label={timeline ? 'Show timeline by' : 'Show calendar by'} value={current.id} onChange={(dateProperty) => onChange({ dateProperty })}>
          {dated.map((p) => (
            <option key={p.id} value={p.id}>
              {p.name || 'Untitled'}
            </option>
          ))}
        </Choice>
      ) : (
        <button
          type="button"
          className="db-tool-button"
          onClick={() => onChange({ dateProperty: dbs.addProperty(database.id, { type: 'date', name: 'Date' }).id })}
        >
          Add a date property
        </button>
      )}
      {timeline && (
        <>
          <Choice label="End date" value={view.endDateProperty ?? ''} onChange={(id) => onChange({ endDateProperty: id || null })}>
            <option value="">Use the date range</option>
            {dated
              .filter((p) => p.id !== current?.id)
              .map((p) => (
                <option key={p.id} value={p.id}>
                  {p.name || 'Untitled'}
                </option>
              ))}
          </Choice>
          <Choice label="Zoom" value={view.timelineScale} onChange={(v) => onChange({ timelineScale: ZOOMS.find(([id]) => id === v)?.[0] ?? 'week' })}>
            {ZOOMS.map(([id, name]) => (
              <option key={id} value={id}>
                {name}
              </option>
            ))}
          </Choice>
          <Toggle label="Show table" checked={view.showTable} onChange={(showTable) => onChange({ showTable })} />
        </>
      )}
      {!timeline && <Toggle label="Show weekends" checked={view.showWeekends} onChange={(showWeekends) => onChange({ showWeekends })} />}
    </>
  );
}
