import type { Grouping } from './records';

/**
 * The grouping a view gets when a property is chosen to group by. Every place that starts a
 * grouping (new boards, the layout and group settings) writes this one form.
 */
export function newGrouping(propertyId: string): Grouping {
  return { propertyId, hidden: [], order: [], granularity: 'month', bucket: 10 };
}
