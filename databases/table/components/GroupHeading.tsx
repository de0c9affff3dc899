import { memo } from 'react';
import { ChevronDown, ChevronRight, Plus } from 'lucide-react';
import { lineId, type HeadingLine } from '../tableLines';

/** How far each sub-group level is indented, in pixels. */
const INDENT = 20;

/** A group or sub-group heading spanning the table: collapse toggle, tag or label, count and "+". */
export const GroupHeading = memo(function GroupHeading({
  line,
  rowIndex,
  editable,
  onToggle,
  onNewRow,
}: {
  line: HeadingLine;
  rowIndex: number;
  editable: boolean;
  onToggle: (key: string) => void;
  onNewRow: (line: HeadingLine) => void;
}) {
  const { group } = line;
  return (
    <div className="db-table-group" role="row" aria-rowindex={rowIndex} data-line={lineId(line)}>
      <div className="db-table-group-inner" role="rowheader" style={{ paddingLeft: 8 + line.level * INDENT }}>
        <button
          type="button"
          className="db-group-toggle"
          aria-expanded={!line.collapsed}
          aria-label={line.collapsed ? `Expand ${group.label}` : `Collapse ${group.label}`}
          onClick={() => onToggle(line.key)}
        >
          {line.collapsed ? <ChevronRight size={14} aria-hidden /> : <ChevronDown size={14} aria-hidden />}
        </button>
        {group.color ? <span className={`db-tag tag-${group.color}`}>{group.label}</span> : <span className="db-group-label">{group.label}</span>}
        <span className="db-group-count">{group.rows.length}</span>
        {editable && (
          <button type="button" className="db-group-new" aria-label={`New page in ${group.label}`} title={`New page in ${group.label}`} onClick={() => onNewRow(line)}>
            <Plus size={14} aria-hidden />
          </button>
        )}
      </div>
    </div>
  );
});
