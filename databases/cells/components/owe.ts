/** Tells the editor's pop-over the write to run when it closes, or null when nothing is owed. */
export type Owe = (write: (() => void) | null) => void;
