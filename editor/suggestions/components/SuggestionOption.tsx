import { forwardRef, type ReactNode } from 'react';

/** One row of a typed-trigger menu: hover makes it active, a press chooses it without moving the editor's selection. */
export const SuggestionOption = forwardRef<
  HTMLDivElement,
  { readonly active: boolean; readonly onHover: () => void; readonly onChoose: () => void; readonly children: ReactNode }
>(function SuggestionOption({ active, onHover, onChoose, children }, ref) {
  return (
    <div
      ref={ref}
      role="option"
      aria-selected={active}
      className={active ? 'slash-item is-active' : 'slash-item'}
      onMouseEnter={onHover}
      onMouseDown={(event) => {
        // Keep the editor's selection, so the choice replaces what was typed.
        event.preventDefault();
        onChoose();
      }}
    >
      {children}
    </div>
  );
});
