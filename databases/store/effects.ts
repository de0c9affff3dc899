/** A person the databases can name. */
export interface DatabasePerson {
  readonly id: string;
  readonly name: string;
}

/** What the database store cannot do itself; a missing effect is skipped. */
export interface DatabaseEffects {
  readonly toast?: (message: string) => void;
  readonly webhook?: (url: string, payload: unknown) => Promise<void>;
  readonly openUrl?: (url: string) => void;
  /** Copies the block content of one page into another, asynchronously. */
  readonly copyContent?: (fromPageId: string, toPageId: string) => Promise<void>;
  readonly person?: (id: string) => DatabasePerson | undefined;
  readonly pageUrl?: (id: string) => string;
}

/** An operation that takes a change back, in one transaction. */
export type Undo = () => void;
