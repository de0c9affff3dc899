/** What the title field needs of the body editor. */
export interface BodyTarget {
  /** Puts the cursor at the start of the body and, when given, types the text there first. */
  enterAtStart(text: string): void;
}

/** Whether a key press types a character: one character, no Cmd, Ctrl or Alt. */
export function isPrintable(press: Pick<KeyboardEvent, 'key' | 'metaKey' | 'ctrlKey' | 'altKey'>): boolean {
  return press.key.length === 1 && !press.metaKey && !press.ctrlKey && !press.altKey;
}

/**
 * Moves the cursor from the title into the body. When the body editor is not there yet the
 * move is remembered, and characters typed meanwhile are kept and handed over once it is.
 */
export class BodyHandoff {
  private target: BodyTarget | null = null;
  private pending: string | null = null;

  /** Whether a move is waiting for the editor, so typed characters belong to the body. */
  get waiting(): boolean {
    return this.pending !== null;
  }

  /** Moves into the body now, or as soon as the editor is there. */
  enter(): void {
    if (this.target) this.target.enterAtStart('');
    else this.pending ??= '';
  }

  /** Keeps a character typed while waiting; returns whether it was kept. */
  type(text: string): boolean {
    if (this.pending === null) return false;
    this.pending += text;
    return true;
  }

  /** The editor arrived (or left, with null); a waiting move is carried out. */
  attach(target: BodyTarget | null): void {
    this.target = target;
    if (!target || this.pending === null) return;
    const text = this.pending;
    this.pending = null;
    target.enterAtStart(text);
  }
}
