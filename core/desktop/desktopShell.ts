/** What the desktop window tells the page: a download saved where the user chose, or failed. */
export interface ShellEvent {
  readonly kind: 'download';
  /** "true" when the file was written. */
  readonly saved: 'true' | 'false';
  /** The file's name as saved, or as suggested when it failed. */
  readonly name: string;
  /** Why it failed; empty when saved. */
  readonly message: string;
}

/** What the desktop window's injected script offers the page; absent in a plain browser. */
export interface DesktopShell {
  /** Hands an http, https, mailto or tel address to the system's default handler. */
  openUrl(address: string): Promise<unknown>;
  /** Runs `handler` before the window closes and waits for it; returns its remover. */
  onBeforeClose(handler: () => Promise<void>): () => void;
  /** Calls `handler` with each event the window tells the page; returns its remover. */
  onEvent(handler: (event: ShellEvent) => void): () => void;
}

/** The desktop window's offer, or undefined when the page runs in a plain browser. */
export function desktopShell(): DesktopShell | undefined {
  return (window as unknown as { __KELPMILL_SHELL__?: DesktopShell }).__KELPMILL_SHELL__;
}

/**
 * Opens an outside address (web, mail, phone) where the user expects it: through the desktop window's
 * opener, since its web view opens no second window, or in a new browser tab that cannot reach this page.
 */
export function openExternal(address: string): void {
  const shell = desktopShell();
  if (shell) void shell.openUrl(address).catch(() => {});
  else window.open(address, '_blank', 'noopener,noreferrer');
}

/** The toast text for what the desktop window told the page. */
export function shellEventMessage(event: ShellEvent): string {
  return event.saved === 'true' ? `Saved “${event.name}”` : `Couldn’t save “${event.name}”: ${event.message}`;
}
