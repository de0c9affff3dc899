import { ArrowDown, ArrowUp, Eye, EyeOff, Lock } from 'lucide-react';
import { IconButton } from '../../../core/ui';
import { useDatabaseServices } from '../../frame';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import { hideProperty, showAllProperties, showProperty, shownProperties } from '../shownProperties';
import { swapNeighbours } from '../sortEdits';

/** Which properties the view shows, in which order. */
export function PropertiesTab({ database, view }: { database: DatabaseRecord; view: ViewRecord }) {
  const { dbs } = useDatabaseServices();
  const props = shownProperties(database, view);
  const store = (visible: readonly string[]) => dbs.updateView(database.id, view.id, { visible });
  const shownIds = props.shown.map((p) => p.id);
  return (
    <div className="db-settings-section">
      <div className="db-settings-heading">
        <h3>{view.type === 'table' ? 'Shown in table' : 'Shown in view'}</h3>
        {props.shown.length > 0 && (
          <button type="button" className="db-link-button" onClick={() => store([])}>
            Hide all
          </button>
        )}
      </div>
      <ul className="db-property-list">
        {props.title && (
          <li>
            <span className="db-property-name">{props.title.name || 'Untitled'}</span>
            <Lock size={14} className="muted" aria-label="Always shown" />
          </li>
        )}
        {props.shown.map((p, i) => {
          const name = p.name || 'Untitled';
          return (
            <li key={p.id}>
              <span className="db-property-name">{name}</span>
              <IconButton label={`Move ${name} up`} disabled={i === 0} onClick={() => store(swapNeighbours(shownIds, i, -1))}>
                <ArrowUp size={14} />
              </IconButton>
              <IconButton label={`Move ${name} down`} disabled={i === shownIds.length - 1} onClick={() => store(swapNeighbours(shownIds, i, 1))}>
                <ArrowDown size={14} />
              </IconButton>
              <IconButton label={`Hide ${name}`} onClick={() => store(hideProperty(props, p.id))}>
                <Eye size={14} />
              </IconButton>
            </li>
          );
        })}
      </ul>
      {props.hidden.length > 0 && (
        <>
          <div className="db-settings-heading">
            <h3>Hidden</h3>
            <button type="button" className="db-link-button" onClick={() => store(showAllProperties(props))}>
              Show all
            </button>
          </div>
          <ul className="db-property-list is-hidden">
            {props.hidden.map((p) => {
              const name = p.name || 'Untitled';
              return (
                <li key={p.id}>
                  <span className="db-property-name">{name}</span>
                  <IconButton label={`Show ${name}`} onClick={() => store(showProperty(props, p.id))}>
                    <EyeOff size={14} />
                  </IconButton>
                </li>
              );
            })}
          </ul>
        </>
      )}
    </div>
  );
}
