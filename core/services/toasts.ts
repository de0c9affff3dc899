import { Listeners } from '../state';

/** A button on a toast. */
export interface ToastAction {
  readonly label: string;
  run(): void;
}

/** One shown toast. */
export interface Toast {
  readonly id: number;
  readonly message: string;
  readonly action: ToastAction | null;
}

/** The default time a toast stays, in milliseconds. */
export const TOAST_DURATION = 3200;

/** The list of toasts at the bottom of the screen. */
export class ToastStore {
  private list: readonly Toast[] = [];
  private nextId = 1;
  private readonly timers = new Map<number, ReturnType<typeof setTimeout>>();
  private version = 0;
  private readonly listeners = new Listeners();

  /** The toasts shown now, oldest first. */
  get(): readonly Toast[] {
    return this.list;
  }

  /** Shows a message for a while, with an optional action button; returns the toast's id. */
  show(message: string, duration = TOAST_DURATION, action?: ToastAction): number {
    const id = this.nextId++;
    this.list = [...this.list, Object.freeze({ id, message, action: action ?? null })];
    this.timers.set(
      id,
      setTimeout(() => this.dismiss(id), duration),
    );
    this.notify();
    return id;
  }

  /** Runs a toast's action and removes that toast. */
  runAction(id: number): void {
    const toast = this.list.find((entry) => entry.id === id);
    if (!toast) return;
    this.dismiss(id);
    toast.action?.run();
  }

  /** Removes a toast now. */
  dismiss(id: number): void {
    const timer = this.timers.get(id);
    if (timer !== undefined) clearTimeout(timer);
    this.timers.delete(id);
    const rest = this.list.filter((entry) => entry.id !== id);
    if (rest.length === this.list.length) return;
    this.list = rest;
    this.notify();
  }

  /** Counts changes, for views that re-render on them. */
  readonly getVersion = (): number => this.version;

  /** Calls the listener on every change; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  private notify(): void {
    this.version += 1;
    this.listeners.notify();
  }
}
