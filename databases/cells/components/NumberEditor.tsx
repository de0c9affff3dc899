import { useLayoutEffect, useRef, useState } from 'react';
import { formatNumber, type PropertyRecord, type RowRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { numberInputText, numberToStore, readNumberInput } from '../numberInput';
import type { Owe } from './owe';

/** The number field: shows what the text reads as, and writes a readable, changed number on closing. */
export function NumberEditor({ row, property, owe, onDone }: { row: RowRecord; property: PropertyRecord; owe: Owe; onDone: () => void }) {
  const { dbs } = useDatabaseServices();
  const stored = row.values[property.id];
  const [text, setText] = useState(() => numberInputText(stored));
  const field = useRef<HTMLInputElement>(null);
  const input = readNumberInput(text);

  const change = (typed: string) => {
    setText(typed);
    const next = numberToStore(readNumberInput(typed), property.number, stored);
    owe(next === undefined ? null : () => dbs.setValue(row.id, property.id, next));
  };

  useLayoutEffect(() => {
    field.current?.focus();
    field.current?.select();
  }, []);

  const preview = input.kind === 'number' ? numberToStore(input, property.number, undefined) : null;
  return (
    <div className="db-editor-number">
      <input
        ref={field}
        className="db-field"
        inputMode="decimal"
        value={text}
        placeholder="Empty"
        aria-label={property.name}
        aria-invalid={input.kind === 'invalid'}
        onChange={(e) => change(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter') {
            e.preventDefault();
            onDone();
          }
        }}
      />
      {input.kind === 'invalid' && (
        <div className="db-editor-warning" role="status">
          Enter a number
        </div>
      )}
      {typeof preview === 'number' && <div className="db-editor-preview">{formatNumber(preview, property.number)}</div>}
    </div>
  );
}
