import { useEffect, useRef } from 'react';
import { Check } from 'lucide-react';
import { AnchoredPanel } from '../../../core/ui';
import { TYPE_LABELS } from '../../schema';
import type { PropertyType } from '../../values';
import { PICKER_TYPES, TYPE_HINTS } from '../typeChoices';
import { PropertyTypeIcon } from './PropertyTypeIcon';
import '../../../assets/db-properties.css';

/** The list of property types beside its anchor; the current one is ticked and has the focus. */
export function TypePicker({
  current,
  anchor,
  onPick,
  onClose,
}: {
  current: PropertyType | null;
  anchor: HTMLElement;
  onPick: (type: PropertyType) => void;
  onClose: () => void;
}) {
  const list = useRef<HTMLDivElement>(null);
  useEffect(() => {
    list.current?.querySelector<HTMLElement>('[aria-checked="true"]')?.focus();
  }, []);
  return (
    <AnchoredPanel anchor={anchor} label="Type" role="menu" placement="right" className="type-picker" onClose={onClose}>
      <div className="prop-heading" aria-hidden>
        Type
      </div>
      <div ref={list}>
        {PICKER_TYPES.map((type) => (
          <button
            key={type}
            type="button"
            role="menuitemradio"
            aria-checked={type === current}
            className="menu-item"
            title={TYPE_HINTS[type]}
            onClick={() => onPick(type)}
          >
            <PropertyTypeIcon type={type} />
            <span className="menu-label">{TYPE_LABELS[type]}</span>
            {type === current && <Check size={14} className="menu-check" aria-hidden />}
          </button>
        ))}
      </div>
    </AnchoredPanel>
  );
}
