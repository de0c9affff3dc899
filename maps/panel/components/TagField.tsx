import { useState } from 'react';
import { withTag } from '../panelLogic';

/** An idea's tags as removable chips, with a field that adds one on Enter or a comma. */
export function TagField({ tags, editable, onTags }: { tags: readonly string[]; editable: boolean; onTags: (tags: readonly string[]) => void }) {
  const [text, setText] = useState('');
  const add = (typed: string) => {
    const next = withTag(tags, typed);
    if (next) onTags(next);
    setText('');
  };
  return (
    <div className="nm-panel-row">
      <span className="nm-panel-label">Tags</span>
      {tags.length > 0 && (
        <ul className="nm-chips" aria-label="Tags">
          {tags.map((tag) => (
            <li key={tag} className="nm-chip">
              #{tag}
              {editable && (
                <button type="button" aria-label={`Remove tag ${tag}`} onClick={() => onTags(tags.filter((t) => t !== tag))}>
                  ×
                </button>
              )}
            </li>
          ))}
        </ul>
      )}
      {editable && (
        <input
          type="text"
          className="nm-field"
          aria-label="Add a tag"
          placeholder="Add a tag and press Enter"
          value={text}
          onChange={(e) => {
            const value = e.target.value;
            if (value.includes(',')) {
              // Everything before the comma is one tag; what follows stays to be typed on.
              const [first, ...rest] = value.split(',');
              const next = withTag(tags, first!);
              if (next) onTags(next);
              setText(rest.join(',').trimStart());
            } else setText(value);
          }}
          onKeyDown={(e) => {
            if (e.key === 'Enter') {
              e.preventDefault();
              add(text);
            }
          }}
        />
      )}
    </div>
  );
}
