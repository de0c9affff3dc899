import { useEffect, useRef } from 'react';
import { Layers, Plus, Trash2, X } from 'lucide-react';
import { IconButton } from '../../../core/ui';
import { useDatabaseServices } from '../../frame';
import { OPERATORS, filterKind } from '../../query';
import type { DatabaseRecord, FilterGroup, FilterRule, ViewRecord } from '../../schema';
import {
  appendGroup, appendTo, emptyFilter, filterableProperties, newFilterRule, removeItem, replaceItem, setGroupOp, storedFilter, turnIntoGroup,
  withOperator, withValue,
} from '../filterEdits';
import { RuleValue } from './RuleValue';
import '../../../assets/db-viewTools.css';

/** Edits the view's filter tree; every change is stored at once. */
export function FilterEditor({ database, view }: { database: DatabaseRecord; view: ViewRecord }) {
  const { dbs } = useDatabaseServices();
  const root = view.filter ?? emptyFilter();
  const store = (next: FilterGroup) => dbs.updateView(database.id, view.id, { filter: storedFilter(next) });
  return (
    <div className="db-filter-editor">
      <GroupLines database={database} root={root} group={root} onChange={store} />
      {root.items.length > 0 && (
        <button type="button" className="db-tool-button is-danger" onClick={() => dbs.updateView(database.id, view.id, { filter: null })}>
          <Trash2 size={14} aria-hidden="true" />
          Delete all filters
        </button>
      )}
    </div>
  );
}

type TreeProps = { database: DatabaseRecord; root: FilterGroup; onChange: (root: FilterGroup) => void };

/** The lines of one group: the root, or a nested group one level down. */
function GroupLines({ database, root, group, onChange }: TreeProps & { group: FilterGroup }) {
  const top = group === root;
  const joinText = group.op === 'and' ? 'And' : 'Or';
  const box = useRef<HTMLDivElement>(null);
  // A rule just added is appended last; its property select takes the focus so typing goes on there.
  const focusAdded = useRef(false);
  useEffect(() => {
    if (!focusAdded.current) return;
    focusAdded.current = false;
    const selects = box.current?.querySelectorAll<HTMLSelectElement>('select[aria-label="Property"]');
    selects?.[selects.length - 1]?.focus();
  });
  const add = (next: FilterGroup) => {
    focusAdded.current = true;
    onChange(next);
  };
  return (
    <div ref={box} className={top ? 'db-filter-group' : 'db-filter-group is-nested'}>
      {group.items.length === 0 && <p className="db-tool-empty">No filters yet.</p>}
      {group.items.map((item, i) => (
        <div key={item.id} className="db-filter-line">
          <span className="db-filter-join">
            {i === 0 ? (
              'Where'
            ) : i === 1 ? (
              <select aria-label="Combine rules with" value={group.op} onChange={(e) => onChange(setGroupOp(root, group.id, e.target.value === 'or' ? 'or' : 'and'))}>
                <option value="and">And</option>
                <option value="or">Or</option>
              </select>
            ) : (
              joinText
            )}
          </span>
          {item.kind === 'rule' ? (
            <RuleLine
              database={database}
              rule={item}
              topLevel={top}
              onReplace={(next) => onChange(replaceItem(root, item.id, next))}
              onRemove={() => onChange(removeItem(root, item.id))}
              onTurnIntoGroup={() => onChange(turnIntoGroup(root, item.id))}
            />
          ) : (
            <div className="db-filter-nested">
              <GroupLines database={database} root={root} group={item} onChange={onChange} />
              <IconButton label="Remove group" onClick={() => onChange(removeItem(root, item.id))}>
                <Trash2 size={14} />
              </IconButton>
            </div>
          )}
        </div>
      ))}
      <div className="db-tool-actions">
        <button type="button" className="db-tool-button" onClick={() => add(appendTo(root, group.id, newFilterRule(database)))}>
          <Plus size={14} aria-hidden="true" />
          Add a rule
        </button>
        {top && (
          <button type="button" className="db-tool-button" onClick={() => add(appendGroup(root, newFilterRule(database)))}>
            <Layers size={14} aria-hidden="true" />
            Add a group
          </button>
        )}
      </div>
    </div>
  );
}

function RuleLine({
  database,
  rule,
  topLevel,
  onReplace,
  onRemove,
  onTurnIntoGroup,
}: {
  database: DatabaseRecord;
  rule: FilterRule;
  topLevel: boolean;
  onReplace: (rule: FilterRule) => void;
  onRemove: () => void;
  onTurnIntoGroup: () => void;
}) {
  const properties = filterableProperties(database);
  const property = properties.find((p) => p.id === rule.propertyId);
  const kind = property ? filterKind(database, property) : 'none';
  // A formula whose type changed can leave a rule with an operator its kind no longer has.
  const knownOperator = OPERATORS[kind].some(([id]) => id === rule.operator);
  return (
    <div className="db-filter-rule">
      <select
        aria-label="Property"
        value={property ? property.id : ''}
        onChange={(e) => onReplace({ ...newFilterRule(database, e.target.value), id: rule.id })}
      >
        {!property && (
          <option value="" disabled>
            Choose a property…
          </option>
        )}
        {properties.map((p) => (
          <option key={p.id} value={p.id}>
            {p.name || 'Untitled'}
          </option>
        ))}
      </select>
      {property && (
        <select aria-label="Operator" value={knownOperator ? rule.operator : ''} onChange={(e) => onReplace(withOperator(rule, kind, e.target.value))}>
          {!knownOperator && (
            <option value="" disabled>
              Choose…
            </option>
          )}
          {OPERATORS[kind].map(([id, label]) => (
            <option key={id} value={id}>
              {label}
            </option>
          ))}
        </select>
      )}
      {property && <RuleValue property={property} kind={kind} rule={rule} onChange={(value) => onReplace(withValue(rule, value))} />}
      <span className="db-filter-rule-buttons">
        {topLevel && (
          <IconButton label="Turn into a group" onClick={onTurnIntoGroup}>
            <Layers size={14} />
          </IconButton>
        )}
        <IconButton label="Remove rule" onClick={onRemove}>
          <X size={14} />
        </IconButton>
      </span>
    </div>
  );
}
