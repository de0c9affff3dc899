import { newId } from '../../core/ids';
import { defaultOperator, filterKind, type FilterKind } from '../query';
import type { DatabaseRecord, FilterGroup, FilterNode, FilterRule } from '../schema';
import type { PropertyRecord } from '../values';

/** The filter of a view without one: an "and" root with no items. */
export function emptyFilter(): FilterGroup {
  return { kind: 'group', id: 'root', op: 'and', items: [] };
}

/** The properties a rule can be on: every property except buttons, which hold no value to test. */
export function filterableProperties(database: DatabaseRecord): PropertyRecord[] {
  return database.properties.filter((p) => p.type !== 'button');
}

/**
 * A new rule on a property, or on the title when none is given or the property cannot be
 * filtered on, starting with the first operator of its kind.
 */
export function newFilterRule(database: DatabaseRecord, propertyId?: string): FilterRule {
  const filterable = filterableProperties(database);
  const property =
    filterable.find((p) => p.id === propertyId) ?? filterable.find((p) => p.type === 'title') ?? filterable[0];
  if (!property) throw new RangeError(`Database ${database.id} has no property to filter on`);
  return { kind: 'rule', id: newId('rule'), propertyId: property.id, operator: defaultOperator(filterKind(database, property)) };
}

/** What a rule's value holds, so a change of operator can tell whether the old value still means anything. */
function valueShape(kind: FilterKind, operator: string): string {
  if (kind === 'date') return operator === 'is_within' ? 'range' : 'day';
  if (kind === 'status') return operator === 'status_group_is' ? 'group' : 'options';
  return kind;
}

/** A rule with another operator: the value is kept unless the two operators read it differently. */
export function withOperator(rule: FilterRule, kind: FilterKind, operator: string): FilterRule {
  if (valueShape(kind, operator) === valueShape(kind, rule.operator)) return { ...rule, operator };
  return { kind: 'rule', id: rule.id, propertyId: rule.propertyId, operator };
}

/** A rule with a value; undefined leaves the rule without one. */
export function withValue(rule: FilterRule, value: unknown): FilterRule {
  const { value: _old, ...rest } = rule;
  return value === undefined ? rest : { ...rest, value };
}

function mapItems(group: FilterGroup, edit: (items: readonly FilterNode[]) => readonly FilterNode[]): FilterGroup {
  const items = edit(group.items);
  return items === group.items ? group : { ...group, items };
}

/** The tree with the item of an id replaced, at any depth; unchanged groups stay the same objects. */
export function replaceItem(root: FilterGroup, id: string, next: FilterNode): FilterGroup {
  return mapItems(root, (items) => {
    let changed = false;
    const out = items.map((item) => {
      if (item.id === id) {
        changed = true;
        return next;
      }
      if (item.kind !== 'group') return item;
      const inner = replaceItem(item, id, next);
      if (inner !== item) changed = true;
      return inner;
    });
    return changed ? out : items;
  });
}

/** The tree without the item of an id, at any depth. */
export function removeItem(root: FilterGroup, id: string): FilterGroup {
  return mapItems(root, (items) => {
    const kept = items.filter((item) => item.id !== id);
    if (kept.length !== items.length) return kept;
    let changed = false;
    const out = items.map((item) => {
      if (item.kind !== 'group') return item;
      const inner = removeItem(item, id);
      if (inner !== item) changed = true;
      return inner;
    });
    return changed ? out : items;
  });
}

/** Replaces a top-level rule by an "and" group holding only it. */
export function turnIntoGroup(root: FilterGroup, ruleId: string): FilterGroup {
  const rule = root.items.find((item) => item.id === ruleId);
  if (!rule || rule.kind !== 'rule') return root;
  return replaceItem(root, ruleId, { kind: 'group', id: newId('rule'), op: 'and', items: [rule] });
}

/** Appends an item to the group of an id (the root or a nested group). */
export function appendTo(root: FilterGroup, groupId: string, item: FilterNode): FilterGroup {
  if (root.id === groupId) return { ...root, items: [...root.items, item] };
  const group = root.items.find((i) => i.id === groupId);
  if (!group || group.kind !== 'group') return root;
  return replaceItem(root, groupId, { ...group, items: [...group.items, item] });
}

/** Appends a nested group, joined the other way from the root, holding one rule. */
export function appendGroup(root: FilterGroup, rule: FilterRule): FilterGroup {
  const op = root.op === 'and' ? 'or' : 'and';
  return appendTo(root, root.id, { kind: 'group', id: newId('rule'), op, items: [rule] });
}

/** Sets how the group of an id joins its items. */
export function setGroupOp(root: FilterGroup, groupId: string, op: FilterGroup['op']): FilterGroup {
  if (root.id === groupId) return root.op === op ? root : { ...root, op };
  const group = root.items.find((i) => i.id === groupId);
  if (!group || group.kind !== 'group' || group.op === op) return root;
  return replaceItem(root, groupId, { ...group, op });
}

/** The filter as a view stores it: a root without items is no filter. */
export function storedFilter(root: FilterGroup): FilterGroup | null {
  return root.items.length === 0 ? null : root;
}
