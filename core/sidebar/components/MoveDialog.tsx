import { useState, type KeyboardEvent } from 'react';
import { CornerDownRight, FileText } from 'lucide-react';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { useServices, type DialogViewProps } from '../../services';
import { Dialog } from '../../ui';
import { includesRow, moveDestinations, movePagesTo, movePlaceholder, type MoveDestination } from '../moveTargets';

/** The "Move to" dialog: pick a new parent for the pages, or the top level. */
export function MoveDialog({ request }: DialogViewProps<'move'>) {
  const app = useApp();
  const { toasts, dialogs } = useServices();
  useWorkspaceVersion();
  const [query, setQuery] = useState('');
  const [highlight, setHighlight] = useState(0);
  const { pageIds } = request;

  if (includesRow(app.store, pageIds)) {
    return (
      <Dialog title="Move to" className="move-dialog" onClose={dialogs.close}>
        <p>Pages in a database stay in it. Duplicate the page to copy it elsewhere.</p>
      </Dialog>
    );
  }

  const destinations = moveDestinations(app, pageIds, query);
  const current = Math.min(highlight, destinations.length - 1);
  const choose = (destination: MoveDestination) => {
    toasts.show(movePagesTo(app.store, pageIds, destination));
    dialogs.close();
  };
  const onKeyDown = (event: KeyboardEvent) => {
    const count = destinations.length;
    if (event.key === 'ArrowDown') setHighlight((current + 1) % count);
    else if (event.key === 'ArrowUp') setHighlight((current - 1 + count) % count);
    else if (event.key === 'Enter') {
      const destination = destinations[current];
      if (destination) choose(destination);
    } else return;
    event.preventDefault();
  };

  return (
    <Dialog title="Move to" className="move-dialog" onClose={dialogs.close}>
      <input
        className="text-field"
        aria-label="Destination"
        placeholder={movePlaceholder(app.store, pageIds)}
        value={query}
        autoFocus
        role="combobox"
        aria-expanded="true"
        aria-controls="move-destinations"
        aria-activedescendant={`move-option-${current}`}
        onChange={(event) => {
          setQuery(event.target.value);
          setHighlight(0);
        }}
        onKeyDown={onKeyDown}
      />
      <ul className="picker-list" role="listbox" id="move-destinations" aria-label="Destinations">
        {destinations.map((destination, index) => (
          <li
            key={destination.id ?? 'top'}
            id={`move-option-${index}`}
            role="option"
            aria-selected={index === current}
            className={index === current ? 'picker-option is-highlighted' : 'picker-option'}
            onMouseEnter={() => setHighlight(index)}
            onClick={() => choose(destination)}
          >
            <span className="picker-icon" aria-hidden>
              {destination.id === null ? <CornerDownRight size={15} /> : (destination.icon ?? <FileText size={15} />)}
            </span>
            <span className="picker-text">
              <span className="picker-title">{destination.title}</span>
              {destination.path && <span className="picker-path muted">{destination.path}</span>}
            </span>
          </li>
        ))}
      </ul>
    </Dialog>
  );
}
