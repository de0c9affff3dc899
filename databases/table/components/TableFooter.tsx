import { memo, useMemo, useState } from 'react';
import { Menu, MenuItem } from '../../../core/ui';
import type { FormulaComputer } from '../../formulas';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import type { RowRecord } from '../../values';
import type { TableColumn } from '../columns';
import { calculationChoices, footerCalculation } from '../footer';

/** The calculation line under the columns, each cell a button opening its "Calculate" menu. */
export const TableFooter = memo(function TableFooter({
  database,
  view,
  columns,
  rows,
  computer,
  editable,
  onChoose,
}: {
  database: DatabaseRecord;
  view: ViewRecord;
  columns: readonly TableColumn[];
  /** Every result row, drawn or not. */
  rows: readonly RowRecord[];
  computer: FormulaComputer;
  editable: boolean;
  onChoose: (propertyId: string, calculation: string) => void;
}) {
  const [open, setOpen] = useState<string | null>(null);
  const calculations = useMemo(() => columns.map(({ property }) => footerCalculation(view, property, rows, computer)), [view, columns, rows, computer]);
  return (
    <div className="db-table-footer" role="row">
      <div className="db-table-handle-foot" role="presentation" />
      {columns.map(({ property, width }, index) => {
        const calculation = calculations[index] ?? null;
        const current = calculation?.id ?? 'none';
        return (
          <div key={property.id} className={property.type === 'title' ? 'db-table-calc is-title' : 'db-table-calc'} role="gridcell" style={{ width }}>
            <span className="menu-anchor">
              {(calculation || editable) && (
                <button
                  type="button"
                  className={calculation ? 'db-calc-button has-value' : 'db-calc-button'}
                  disabled={!editable}
                  aria-haspopup="menu"
                  aria-expanded={open === property.id}
                  onClick={() => setOpen(open === property.id ? null : property.id)}
                >
                  {calculation?.text ?? 'Calculate'}
                </button>
              )}
              {open === property.id && (
                <Menu label={`Calculate ${property.name}`} onClose={() => setOpen(null)}>
                  {calculationChoices(database, property).map(([id, label]) => (
                    <MenuItem
                      key={id}
                      current={id === current}
                      onClick={() => {
                        setOpen(null);
                        onChoose(property.id, id);
                      }}
                    >
                      {label}
                    </MenuItem>
                  ))}
                </Menu>
              )}
            </span>
          </div>
        );
      })}
      <div className="db-table-trailing" role="presentation" />
    </div>
  );
});
