import { desktopShell } from '../../desktop';

/** The screen shown when the workspace cannot be opened; nothing is retried. */
export function BootError({ error }: { error: unknown }) {
  const message = messageOf(error);
  // The desktop window keeps its storage in the data folder; it has no private windows.
  const hint = desktopShell()
    ? 'Kelpmill keeps your workspace in its data folder: check that the folder exists, that you can write to it and that the disk isn’t full.'
    : 'Your browser may be blocking local storage (for example in a private window).';
  return (
    <main className="boot-error" role="alert">
      <h1>Couldn't open your workspace</h1>
      <p>{message}</p>
      <p className="muted">{hint}</p>
    </main>
  );
}

function messageOf(error: unknown): string {
  if (typeof error === 'object' && error !== null && 'message' in error) {
    const { message } = error as { message: unknown };
    if (typeof message === 'string' && message !== '') return message;
  }
  return String(error);
}
