import type { DatabaseRecord } from '../../schema';
import type { PropertyRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { DEFAULT_ROLLUP, ROLLUP_FUNCTIONS } from '../settingChoices';
import { Hint, SelectField } from './fields';

/** Which relation a rollup follows, which property of the linked pages it reads, and how it sums them up. */
export function RollupPanel({ database, property }: { database: DatabaseRecord; property: PropertyRecord }) {
  const { dbs } = useDatabaseServices();
  const relations = database.properties.filter((p) => p.type === 'relation');
  if (relations.length === 0) return <Hint>Add a relation property first; a rollup summarises the pages it links to.</Hint>;
  const rollup = property.rollup ?? DEFAULT_ROLLUP;
  const store = (patch: Partial<typeof rollup>) => dbs.updateProperty(database.id, property.id, { rollup: { ...rollup, ...patch } });
  const relation = relations.find((p) => p.id === rollup.relationPropertyId);
  const related = relation?.relation ? dbs.database(relation.relation.databaseId) : undefined;
  const targets = (related?.properties ?? []).filter((p) => p.type !== 'button').map((p) => [p.id, p.name] as const);
  return (
    <div className="prop-panel">
      <SelectField
        label="Relation"
        value={relation ? relation.id : ''}
        placeholder="Choose…"
        choices={relations.map((p) => [p.id, p.name] as const)}
        onChange={(id) => store({ relationPropertyId: id, targetPropertyId: 'title' })}
      />
      <SelectField
        label="Property"
        value={targets.some(([id]) => id === rollup.targetPropertyId) ? rollup.targetPropertyId : ''}
        placeholder="Choose…"
        choices={targets}
        disabled={!related}
        onChange={(id) => store({ targetPropertyId: id })}
      />
      <SelectField label="Calculate" value={rollup.fn} choices={ROLLUP_FUNCTIONS} onChange={(fn) => store({ fn })} />
    </div>
  );
}
