import { CellValue } from '../../cells';
import { BLANK_HELP, NO_ROWS, type FormulaStatus } from '../preview';

/** The live line under the field: the error, the first row's result, or a word of help. */
export function FormulaStatusLine({ status }: { status: FormulaStatus }) {
  const body = (() => {
    switch (status.kind) {
      case 'blank':
        return BLANK_HELP;
      case 'noRows':
        return NO_ROWS;
      case 'error':
        return status.error.message;
      case 'value': {
        const { sample } = status;
        return (
          <>
            {'= '}
            <span className="fx-status-value">
              <CellValue
                database={sample.database}
                row={sample.row}
                property={sample.property}
                computer={sample.computer}
              />
            </span>
            {` for “${sample.row.title || 'Untitled'}”`}
          </>
        );
      }
      default: {
        const never: never = status;
        return never;
      }
    }
  })();
  return (
    <div
      className={status.kind === 'error' ? 'fx-status is-error' : 'fx-status'}
      role="status"
    >
      {body}
    </div>
  );
}
