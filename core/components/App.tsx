import { useEffect } from 'react';

/** The top-level screen; the workspace screens mount here. */
export function App() {
  useEffect(() => {
    // Tests and the shell wait for this mark before they look at the screen.
    document.documentElement.dataset.ready = 'true';
  }, []);
  return (
    <main className="boot" aria-busy="true">
      <p>Kelpmill</p>
    </main>
  );
}
