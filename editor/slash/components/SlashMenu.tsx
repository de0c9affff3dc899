import { useEffect, useRef } from 'react';
import { BlockIcon } from '../../commands/components/icons';
import type { SlashItem } from '../catalogue';
import type { SlashSection } from '../slashSections';
import { SuggestionOption } from '../../suggestions/components/SuggestionOption';

/** What the slash menu shows. */
export interface SlashMenuProps {
  readonly sections: readonly SlashSection[];
  readonly active: SlashItem | null;
  readonly onHover: (item: SlashItem) => void;
  readonly onChoose: (item: SlashItem) => void;
}

/** The slash menu: the blocks that can be inserted, grouped or ranked, with the active row highlighted. */
export function SlashMenu({ sections, active, onHover, onChoose }: SlashMenuProps) {
  const activeRow = useRef<HTMLDivElement | null>(null);
  useEffect(() => {
    activeRow.current?.scrollIntoView({ block: 'nearest' });
  }, [active]);
  return (
    <div className="slash-menu" role="listbox" aria-label="Insert block">
      {sections.length === 0 && <div className="slash-empty">No results</div>}
      {sections.map((section) => (
        <div key={section.title ?? 'results'} role="group" aria-label={section.title ?? undefined}>
          {section.title && <div className="slash-group">{section.title}</div>}
          {section.items.map((item) => (
            <SuggestionOption
              key={item.id}
              ref={item === active ? activeRow : undefined}
              active={item === active}
              onHover={() => onHover(item)}
              onChoose={() => onChoose(item)}
            >
              <span className="slash-icon">
                <BlockIcon name={item.icon} />
              </span>
              <span className="slash-text">
                <span className="slash-label">{item.label}</span>
                <span className="slash-description">{item.description}</span>
              </span>
              {item.hint && <kbd className="slash-hint">{item.hint}</kbd>}
            </SuggestionOption>
          ))}
        </div>
      ))}
    </div>
  );
}
