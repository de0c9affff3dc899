import type { ReferenceSection } from '../completion';

/** The reference shown while no suggestions are: a click inserts an entry at the cursor. */
export function FormulaReference({ sections, onInsert }: { sections: readonly ReferenceSection[]; onInsert: (text: string) => void }) {
  return (
    <div
      className="fx-reference"
      aria-label="Reference"
      role="group"
    >
      {sections.map((section) => (
        <section key={section.heading}>
          <h3 className="fx-reference-heading">{section.heading}</h3>
          {section.entries.map((entry) => (
            <button
              key={entry.label}
              type="button"
              className="fx-reference-entry"
              title={entry.title}
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => onInsert(entry.insert)}
            >
              {entry.label}
            </button>
          ))}
        </section>
      ))}
    </div>
  );
}
