import type { MapSnapshot } from '../../model';
import { filterChoices, NO_FILTER, toggled, type MapFilter } from '../mapFilter';

/** The filter menu's body: the map's categories and tags as check boxes, and a way to clear them. */
export function MapFilterMenu({ snapshot, filter, onFilter, onClear }: {
  snapshot: MapSnapshot;
  filter: MapFilter;
  onFilter: (filter: MapFilter) => void;
  /** Called after "Clear filters", which also closes the menu. */
  onClear: () => void;
}) {
  const { categories, tags } = filterChoices(snapshot);
  const section = (kind: 'categories' | 'tags', heading: string, values: string[], empty: string, shown: (value: string) => string) => (
    <fieldset className="nm-filter-section">
      <legend>{heading}</legend>
      {values.length === 0 && <p className="nm-menu-note">{empty}</p>}
      {values.map((value) => (
        <label key={value} className="nm-filter-choice">
          <input type="checkbox" checked={filter[kind].has(value)} onChange={() => onFilter(toggled(filter, kind, value))} />
          {shown(value)}
        </label>
      ))}
    </fieldset>
  );
  return (
    <>
      {section('categories', 'Categories', categories, 'No categories yet', (value) => value)}
      {section('tags', 'Tags', tags, 'No tags yet', (value) => `#${value}`)}
      <button type="button" role="menuitem" onClick={() => {
          onFilter(NO_FILTER);
          onClear();
        }}>
        Clear filters
      </button>
    </>
  );
}
