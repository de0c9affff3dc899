/** The screen shown when the workspace cannot be opened; nothing is retried. */
export function BootError({ error }: { error: unknown }) {
  const message = messageOf(error);
  return (
    <main className="boot-error" role="alert">
      <h1>Couldn't open your workspace</h1>
      <p>{message}</p>
      <p className="muted">Your browser may be blocking local storage (for example in a private window).</p>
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
