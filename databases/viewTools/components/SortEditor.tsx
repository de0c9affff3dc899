import { ArrowDown, ArrowUp, Plus, Trash2, X } from 'lucide-react';
import { IconButton } from '../../../core/ui';
import { useDatabaseServices } from '../../frame';
import type { DatabaseRecord, SortRecord, ViewRecord } from '../../schema';
import { addSort, changeSort, removeSort, sortChoices, swapNeighbours, unsortedProperties } from '../sortEdits';
import '../../../assets/db-viewTools.css';

/** Edits the view's sorts, in priority order; every change is stored at once. */
export function SortEditor({ database, view }: { database: DatabaseRecord; view: ViewRecord }) {
  const { dbs } = useDatabaseServices();
  const { sorts } = view;
  const store = (next: readonly SortRecord[]) => dbs.updateView(database.id, view.id, { sorts: next });
  const unsorted = unsortedProperties(database, sorts);
  return (
    <div className="db-sort-editor">
      {sorts.length === 0 && <p className="db-tool-empty">Rows are in manual order. Drag them to rearrange.</p>}
      {sorts.map((sort, i) => {
        const choices = sortChoices(database, sorts, i);
        const known = choices.some((p) => p.id === sort.propertyId);
        return (
          <div key={`${sort.propertyId}:${i}`} className="db-sort-line">
            <select aria-label="Sort by" value={known ? sort.propertyId : ''} onChange={(e) => store(changeSort(sorts, i, { propertyId: e.target.value }))}>
              {!known && (
                <option value="" disabled>
                  Choose a property…
                </option>
              )}
              {choices.map((p) => (
                <option key={p.id} value={p.id}>
                  {p.name || 'Untitled'}
                </option>
              ))}
            </select>
            <select
              aria-label="Direction"
              value={sort.direction}
              onChange={(e) => store(changeSort(sorts, i, { direction: e.target.value === 'desc' ? 'desc' : 'asc' }))}
            >
              <option value="asc">Ascending</option>
              <option value="desc">Descending</option>
            </select>
            <span className="db-filter-rule-buttons">
              <IconButton label="Move up" disabled={i === 0} onClick={() => store(swapNeighbours(sorts, i, -1))}>
                <ArrowUp size={14} />
              </IconButton>
              <IconButton label="Move down" disabled={i === sorts.length - 1} onClick={() => store(swapNeighbours(sorts, i, 1))}>
                <ArrowDown size={14} />
              </IconButton>
              <IconButton label="Remove sort" onClick={() => store(removeSort(sorts, i))}>
                <X size={14} />
              </IconButton>
            </span>
          </div>
        );
      })}
      <div className="db-tool-actions">
        {unsorted.length > 0 && (
          <label className="db-tool-button db-add-sort">
            <Plus size={14} aria-hidden="true" />
            <span aria-hidden="true">Add a sort</span>
            <select aria-label="Add a sort" value="" onChange={(e) => e.target.value && store(addSort(sorts, e.target.value))}>
              <option value="" disabled>
                Choose a property…
              </option>
              {unsorted.map((p) => (
                <option key={p.id} value={p.id}>
                  {p.name || 'Untitled'}
                </option>
              ))}
            </select>
          </label>
        )}
        {sorts.length > 0 && (
          <button type="button" className="db-tool-button is-danger" onClick={() => store([])}>
            <Trash2 size={14} aria-hidden="true" />
            Delete all sorts
          </button>
        )}
      </div>
    </div>
  );
}
