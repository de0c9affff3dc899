import { useEffect, useRef } from 'react';
import { BlockIcon } from '../../commands/components/icons';
import type { SlashItem } from '../catalogue';
import type { SlashSection } from '../slashSections';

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
            <div
              key={item.id}
              ref={item === active ? activeRow : undefined}
              role="option"
              aria-selected={item === active}
              className={item === active ? 'slash-item is-active' : 'slash-item'}
              onMouseEnter={() => onHover(item)}
              onMouseDown={(event) => {
                // Keep the editor's selection, so the item runs where "/" was typed.
                event.preventDefault();
                onChoose(item);
              }}
            >
              <span className="slash-icon">
                <BlockIcon name={item.icon} />
              </span>
              <span className="slash-text">
                <span className="slash-label">{item.label}</span>
                <span className="slash-description">{item.description}</span>
              </span>
              {item.hint && <kbd className="slash-hint">{item.hint}</kbd>}
            </div>
          ))}
        </div>
      ))}
    </div>
  );
}
