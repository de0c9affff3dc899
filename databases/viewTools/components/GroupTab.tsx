import { useState } from 'react';
import { useDatabaseServices } from '../../frame';
import { newGrouping, type DatabaseRecord, type Grouping, type ViewRecord } from '../../schema';
import { DATE_GRANULARITIES, GROUP_SORTS, bucketFromInput, groupableProperties, groupsByBucket, groupsByDate } from '../groupChoices';

const NONE = '';

/** How the view groups its rows: the group and sub-group property and the settings of each. */
export function GroupTab({ database, view }: { database: DatabaseRecord; view: ViewRecord }) {
  const { dbs } = useDatabaseServices();
  const store = (patch: Partial<ViewRecord>) => dbs.updateView(database.id, view.id, patch);
  const groupable = groupableProperties(database);
  const group = view.groupBy;
  const subGroups = group !== null && (view.type === 'board' || view.type === 'table' || view.type === 'list');
  return (
    <div className="db-settings-section">
      <GroupingFields
        database={database}
        label="Group by"
        choices={groupable}
        grouping={group}
        offerNone={view.type !== 'board'}
        onChange={(groupBy) => store(groupBy !== null && groupBy.propertyId !== view.subGroupBy?.propertyId ? { groupBy } : { groupBy, subGroupBy: null })}
      />
      {subGroups && (
        <GroupingFields
          database={database}
          label="Sub-group by"
          choices={groupable.filter((p) => p.id !== group.propertyId)}
          grouping={view.subGroupBy}
          offerNone
          onChange={(subGroupBy) => store({ subGroupBy })}
        />
      )}
    </div>
  );
}

function GroupingFields({
  database,
  label,
  choices,
  grouping,
  offerNone,
  onChange,
}: {
  database: DatabaseRecord;
  label: string;
  choices: DatabaseRecord['properties'];
  grouping: Grouping | null;
  offerNone: boolean;
  onChange: (grouping: Grouping | null) => void;
}) {
  const property = grouping ? choices.find((p) => p.id === grouping.propertyId) : undefined;
  const patch = (fields: Partial<Grouping>) => grouping && onChange({ ...grouping, ...fields });
  const hidden = grouping?.hidden?.length ?? 0;
  return (
    <fieldset className="db-grouping">
      <label className="db-setting-row">
        <span>{label}</span>
        <select
          aria-label={label}
          value={property?.id ?? NONE}
          onChange={(e) => onChange(e.target.value === NONE ? null : newGrouping(e.target.value))}
        >
          {(offerNone || !property) && (
            <option value={NONE} disabled={!offerNone}>
              {offerNone ? 'None' : 'Choose a property…'}
            </option>
          )}
          {choices.map((p) => (
            <option key={p.id} value={p.id}>
              {p.name || 'Untitled'}
            </option>
          ))}
        </select>
      </label>
      {grouping && property && groupsByDate(property) && (
        <label className="db-setting-row">
          <span>Date by</span>
          <select aria-label="Date by" value={grouping.granularity ?? 'month'} onChange={(e) => patch({ granularity: e.target.value })}>
            {DATE_GRANULARITIES.map(([id, name]) => (
              <option key={id} value={id}>
                {name}
              </option>
            ))}
          </select>
        </label>
      )}
      {grouping && property && groupsByBucket(database, property) && (
        <BucketField bucket={grouping.bucket} onChange={(bucket) => onChange(withBucket(grouping, bucket))} />
      )}
      {grouping && property && (
        <>
          <label className="db-setting-row">
            <span>Sort groups</span>
            <select aria-label="Sort groups" value={grouping.sort ?? 'manual'} onChange={(e) => patch({ sort: GROUP_SORTS.find(([id]) => id === e.target.value)?.[0] ?? 'manual' })}>
              {GROUP_SORTS.map(([id, name]) => (
                <option key={id} value={id}>
                  {name}
                </option>
              ))}
            </select>
          </label>
          <label className="db-setting-row">
            <span>Hide empty groups</span>
            <input type="checkbox" aria-label="Hide empty groups" checked={grouping.hideEmptyGroups === true} onChange={(e) => patch({ hideEmptyGroups: e.target.checked })} />
          </label>
          {hidden > 0 && (
            <div className="db-setting-row">
              <span>{hidden === 1 ? '1 hidden group' : `${hidden} hidden groups`}</span>
              <button type="button" className="db-link-button" onClick={() => patch({ hidden: [] })}>
                Show all
              </button>
            </div>
          )}
        </>
      )}
    </fieldset>
  );
}

function withBucket(grouping: Grouping, bucket: number | undefined): Grouping {
  const { bucket: _old, ...rest } = grouping;
  return bucket === undefined ? rest : { ...rest, bucket };
}

function BucketField({ bucket, onChange }: { bucket: number | undefined; onChange: (bucket: number | undefined) => void }) {
  // The typed text is kept while it still reads as the stored size, so "-" or "" can pass on the way.
  const stored = bucket === undefined ? '' : String(bucket);
  const [text, setText] = useState(stored);
  const shown = bucketFromInput(text) === bucket ? text : stored;
  return (
    <label className="db-setting-row">
      <span>Bucket size</span>
      <input
        type="number"
        aria-label="Bucket size"
        min={0}
        value={shown}
        onBlur={() => setText(stored)}
        onChange={(e) => {
          setText(e.target.value);
          onChange(bucketFromInput(e.target.value));
        }}
      />
    </label>
  );
}
