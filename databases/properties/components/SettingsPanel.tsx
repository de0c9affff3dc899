import { Sigma } from 'lucide-react';
import type { DatabaseRecord } from '../../schema';
import type { PropertyRecord } from '../../values';
import { ButtonPanel } from './ButtonPanel';
import { DatePanel } from './DatePanel';
import { NumberPanel } from './NumberPanel';
import { OptionsPanel } from './OptionsPanel';
import { RelationPanel } from './RelationPanel';
import { RollupPanel } from './RollupPanel';
import { UniqueIdPanel } from './UniqueIdPanel';

/** The settings of a property's type, or nothing for a type without settings. */
export function SettingsPanel({
  database,
  property,
  onEditFormula,
}: {
  database: DatabaseRecord;
  property: PropertyRecord;
  onEditFormula: () => void;
}) {
  const props = { database, property };
  switch (property.type) {
    case 'number':
      return <NumberPanel {...props} />;
    case 'select':
    case 'multi_select':
    case 'status':
      return <OptionsPanel {...props} />;
    case 'date':
    case 'created_time':
    case 'last_edited_time':
      return <DatePanel {...props} />;
    case 'formula': {
      const expression = property.formula?.expression ?? '';
      return (
        <div className="prop-panel">
          <button type="button" className="menu-item prop-formula" aria-haspopup="dialog" title="Edit formula" onClick={onEditFormula}>
            <Sigma size={14} aria-hidden />
            {expression ? <code className="menu-label">{expression}</code> : <span className="menu-label">Edit formula</span>}
          </button>
        </div>
      );
    }
    case 'relation':
      return <RelationPanel {...props} />;
    case 'rollup':
      return <RollupPanel {...props} />;
    case 'unique_id':
      return <UniqueIdPanel {...props} />;
    case 'button':
      return <ButtonPanel {...props} />;
    case 'title':
    case 'text':
    case 'person':
    case 'files':
    case 'checkbox':
    case 'url':
    case 'email':
    case 'phone':
    case 'created_by':
    case 'last_edited_by':
      return null;
    default: {
      const unknown: never = property.type;
      throw new Error(`Unknown property type ${String(unknown)}`);
    }
  }
}
