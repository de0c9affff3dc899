import { useState } from 'react';
import { ImageIcon, Smile } from 'lucide-react';
import type { PageRecord } from '../../../core/workspace';
import { randomGradientCover } from '../covers';
import { EmojiPicker } from './EmojiPicker';
import { Popover } from '../../../core/ui';

/** The page's icon with its picker, and the "Add icon" and "Add cover" buttons. */
export function PageHead({
  page,
  readOnly,
  onChange,
}: {
  page: PageRecord;
  readOnly: boolean;
  onChange: (patch: Partial<Pick<PageRecord, 'icon' | 'cover' | 'coverPosition'>>) => void;
}) {
  const [picking, setPicking] = useState(false);
  const setIcon = (icon: string | null) => {
    onChange({ icon });
    setPicking(false);
  };
  return (
    <div className={page.cover ? 'page-head has-cover' : 'page-head'}>
      <div className="menu-anchor page-icon-anchor">
        {page.icon && (
          <button
            type="button"
            className="page-icon"
            aria-label="Change icon"
            disabled={readOnly}
            onClick={() => setPicking(!picking)}
          >
            {page.icon}
          </button>
        )}
        {picking && (
          <Popover label="Choose icon" className="icon-picker" onClose={() => setPicking(false)}>
            <EmojiPicker onPick={setIcon} onRemove={page.icon ? () => setIcon(null) : undefined} />
          </Popover>
        )}
      </div>
      {!readOnly && (
        <div className="page-head-actions">
          {!page.icon && (
            <button type="button" className="head-button" onClick={() => setPicking(true)}>
              <Smile size={15} aria-hidden />
              Add icon
            </button>
          )}
          {!page.cover && (
            <button
              type="button"
              className="head-button"
              onClick={() => onChange({ cover: randomGradientCover(), coverPosition: 50 })}
            >
              <ImageIcon size={15} aria-hidden />
              Add cover
            </button>
          )}
        </div>
      )}
    </div>
  );
}
