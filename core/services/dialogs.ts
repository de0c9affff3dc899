import { Listeners } from '../state';

/** The one dialog that can be open, with its parameters. */
export type DialogRequest =
  | { readonly kind: 'search'; readonly mode: 'search' | 'quick' }
  | { readonly kind: 'settings'; readonly section?: string }
  | { readonly kind: 'shortcuts' }
  | { readonly kind: 'trash' }
  | { readonly kind: 'templates'; readonly parentId: string | null }
  | { readonly kind: 'import'; readonly parentId: string | null }
  | { readonly kind: 'export'; readonly pageId: string }
  | { readonly kind: 'move'; readonly pageIds: readonly string[] }
  | { readonly kind: 'history'; readonly pageId: string }
  | { readonly kind: 'account'; readonly mode: 'login' | 'signup'; readonly then?: () => void }
  | { readonly kind: 'newWorkspace' }
  | { readonly kind: 'invite'; readonly token: string }
  | { readonly kind: 'share'; readonly pageId: string; readonly tab?: string };

/** The kinds of dialog. */
export type DialogKind = DialogRequest['kind'];

/** What the view of one dialog kind is given: its request. */
export interface DialogViewProps<K extends DialogKind> {
  readonly request: Extract<DialogRequest, { kind: K }>;
}

/** The application-wide current dialog: empty or one request. */
export class DialogStore {
  private current: DialogRequest | null = null;
  private version = 0;
  private readonly listeners = new Listeners();

  /** The open dialog's request, or null. */
  get(): DialogRequest | null {
    return this.current;
  }

  /** Opens a dialog, replacing any open one. */
  readonly open = (request: DialogRequest): void => {
    this.set(Object.freeze({ ...request }));
  };

  /** Closes the open dialog. */
  readonly close = (): void => {
    if (this.current !== null) this.set(null);
  };

  /** Counts changes, for views that re-render on them. */
  readonly getVersion = (): number => this.version;

  /** Calls the listener on every change; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  private set(value: DialogRequest | null): void {
    this.current = value;
    this.version += 1;
    this.listeners.notify();
  }
}
