import type { DatabaseRecord } from '../../schema';
import type { PropertyRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { Hint, SelectField, SwitchField } from './fields';

const LIMITS = [
  ['none', 'No limit'],
  ['one', '1 page'],
] as const;

/** Which database a relation links to, how many pages it takes, and whether the other side shows it. */
export function RelationPanel({ database, property }: { database: DatabaseRecord; property: PropertyRecord }) {
  const { dbs } = useDatabaseServices();
  const relation = property.relation;
  const target = relation ? dbs.database(relation.databaseId) : undefined;
  const mirror = relation?.relatedPropertyId
    ? target?.properties.find((p) => p.id === relation.relatedPropertyId && p.type === 'relation')
    : undefined;
  const listed = dbs.databases();
  // A database shown by a block that is being removed is not listed, but its own relations still point here.
  const choices = (listed.some((d) => d.id === database.id) ? listed : [database, ...listed]).map(
    (d) => [d.id, d.id === database.id ? `This database (${d.name || 'Untitled'})` : d.name || 'Untitled'] as const,
  );
  const chosen = relation !== undefined;
  const otherName = target ? target.name || 'Untitled' : null;
  return (
    <div className="prop-panel">
      <SelectField
        label="Related to"
        value={relation?.databaseId ?? ''}
        placeholder="Choose a database…"
        choices={choices}
        onChange={(id) => dbs.retargetRelation(database.id, property.id, id)}
      />
      <SelectField
        label="Limit"
        value={relation?.limit ?? 'none'}
        choices={LIMITS}
        disabled={!chosen}
        onChange={(limit) => relation && dbs.updateProperty(database.id, property.id, { relation: { ...relation, limit } })}
      />
      <SwitchField
        label={otherName === null ? 'Show on the other database' : `Show on ${otherName}`}
        checked={mirror !== undefined}
        disabled={!chosen || !target}
        onChange={(on) => {
          if (on) dbs.linkRelation(database.id, property.id);
          else dbs.unlinkRelation(database.id, property.id);
        }}
      />
      {mirror && <Hint>{`Shown as “${mirror.name}” there.`}</Hint>}
    </div>
  );
}
