import { useEffect, useRef } from 'react';
import { AlarmClock, Calendar, FileText, Plus, User } from 'lucide-react';
import type { SuggestionItem } from '../suggestionItems';
import { SuggestionOption } from '../../suggestions/components/SuggestionOption';

/** What the mention menu shows. */
export interface MentionMenuProps {
  readonly items: readonly SuggestionItem[];
  readonly active: SuggestionItem | null;
  readonly onHover: (item: SuggestionItem) => void;
  readonly onChoose: (item: SuggestionItem) => void;
}

function groupOf(item: SuggestionItem): string {
  switch (item.kind) {
    case 'date':
      return 'Date';
    case 'person':
      return 'People';
    case 'page':
    case 'newPage':
      return 'Pages';
  }
}

function Row({ item }: { readonly item: SuggestionItem }) {
  switch (item.kind) {
    case 'date':
      return (
        <>
          <span className="slash-icon">{item.choice.reminderAt === null ? <Calendar size={16} /> : <AlarmClock size={16} />}</span>
          <span className="slash-label">{item.choice.label}</span>
        </>
      );
    case 'person':
      return (
        <>
          <span className="slash-icon">
            <User size={16} />
          </span>
          <span className="slash-label">{item.person.name}</span>
        </>
      );
    case 'page':
      return (
        <>
          <span className="slash-icon">{item.page.icon ?? <FileText size={16} />}</span>
          <span className="slash-label">{item.page.title || 'Untitled'}</span>
        </>
      );
    case 'newPage':
      return (
        <>
          <span className="slash-icon">
            <Plus size={16} />
          </span>
          <span className="slash-label">New “{item.title}” sub-page</span>
        </>
      );
  }
}

/** The mention menu: dates, people and pages under their group titles, the active row highlighted. */
export function MentionMenu({ items, active, onHover, onChoose }: MentionMenuProps) {
  const activeRow = useRef<HTMLDivElement | null>(null);
  useEffect(() => {
    activeRow.current?.scrollIntoView({ block: 'nearest' });
  }, [active]);
  return (
    <div className="slash-menu mention-menu" role="listbox" aria-label="Mention">
      {items.length === 0 && <div className="slash-empty">No results</div>}
      {items.map((item, index) => {
        const group = groupOf(item);
        const previous = items[index - 1];
        return (
          <div key={index} role="presentation">
            {(!previous || groupOf(previous) !== group) && <div className="slash-group">{group}</div>}
            <SuggestionOption
              ref={item === active ? activeRow : undefined}
              active={item === active}
              onHover={() => onHover(item)}
              onChoose={() => onChoose(item)}
            >
              <Row item={item} />
            </SuggestionOption>
          </div>
        );
      })}
    </div>
  );
}
