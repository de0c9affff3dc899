import { useRef, type KeyboardEvent, type Ref } from 'react';
import type { Span } from '../../formulas';
import { highlightFormula, type HighlightSegment } from '../highlight';

function Runs({ runs }: { runs: readonly HighlightSegment[] }) {
  return runs.map((run, i) =>
    run.className ? (
      <span
        key={i}
        className={run.className}
      >
        {run.text}
      </span>
    ) : (
      run.text
    ),
  );
}

/** The expression's text area, laid exactly over a highlighted copy of the same text. */
export function FormulaField({
  text,
  error,
  fieldRef,
  listId,
  activeId,
  onInput,
  onKeyDown,
  onMoved,
}: {
  text: string;
  /** The span the status line's error points at, if any. */
  error: Span | null;
  fieldRef: Ref<HTMLTextAreaElement>;
  /** The suggestion list the field drives, when it is open. */
  listId: string | undefined;
  activeId: string | undefined;
  onInput: (text: string, cursor: number) => void;
  onKeyDown: (event: KeyboardEvent<HTMLTextAreaElement>) => void;
  /** The cursor moved by a click, not by typing. */
  onMoved: () => void;
}) {
  const copy = useRef<HTMLPreElement>(null);
  const highlight = highlightFormula(text, error);
  return (
    <div className="fx-field">
      <pre
        ref={copy}
        className="fx-highlight"
        aria-hidden
      >
        <Runs runs={highlight.before} />
        {highlight.error.length > 0 && (
          <span className="fx-error">
            <Runs runs={highlight.error} />
          </span>
        )}
        <Runs runs={highlight.after} />
        {highlight.errorAtEnd && <span className="fx-error fx-eol"> </span>}
        {/* A last empty line still takes its height, as it does in the text area. */}
        {'\n'}
      </pre>
      <textarea
        ref={fieldRef}
        className="fx-input"
        value={text}
        aria-label="Formula"
        placeholder={'e.g. prop("Price") * prop("Quantity")'}
        spellCheck={false}
        autoComplete="off"
        autoCapitalize="off"
        autoFocus
        role="combobox"
        aria-expanded={listId !== undefined}
        aria-autocomplete="list"
        aria-controls={listId}
        aria-activedescendant={activeId}
        onChange={(event) => onInput(event.target.value, event.target.selectionStart)}
        onKeyDown={onKeyDown}
        onMouseDown={onMoved}
        onScroll={(event) => {
          if (copy.current) {
            copy.current.scrollTop = event.currentTarget.scrollTop;
            copy.current.scrollLeft = event.currentTarget.scrollLeft;
          }
        }}
      />
    </div>
  );
}
