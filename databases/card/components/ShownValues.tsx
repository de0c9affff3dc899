import { CellValue, CheckboxCell } from '../../cells';
import type { FormulaComputer } from '../../formulas';
import { shownProperties } from '../../layouts';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import type { RowRecord } from '../../values';

/** The values a card or list line shows, each labelled with its property's name; check boxes with their name beside. */
export function ShownValues({
  database,
  view,
  row,
  computer,
  editable,
  className,
}: {
  database: DatabaseRecord;
  view: ViewRecord;
  row: RowRecord;
  computer: FormulaComputer;
  editable: boolean;
  className: string;
}) {
  const shown = shownProperties(database.properties, view, row);
  if (shown.length === 0) return null;
  return (
    <div className={className}>
      {shown.map((property) =>
        property.type === 'checkbox' ? (
          <div key={property.id} className="db-shown-value is-checkbox">
            <CheckboxCell row={row} property={property} disabled={!editable} />
            <span className="db-shown-name">{property.name}</span>
          </div>
        ) : (
          <div key={property.id} className="db-shown-value" title={property.name} aria-label={property.name} role="group">
            <CellValue database={database} row={row} property={property} computer={computer} />
          </div>
        ),
      )}
    </div>
  );
}
