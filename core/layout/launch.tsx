import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import type { EarlyRead } from '../storage';
import { App } from './components/App';
import { ErrorBoundary } from './components/ErrorBoundary';
import { startUp } from '../app/startUp';
import { loadMaps } from './loadMaps';

/** Starts the interface over the reads begun at launch and draws it into #root. */
export function launchInterface(early: EarlyRead | null): void {
  // Started before the first render, so that the error screen can reset the settings too.
  const launch = startUp(loadMaps, early);
  const rootElement = document.getElementById('root');
  if (!rootElement) throw new Error('The page has no #root element');
  // The boundary reports what it catches itself, so React's own report would say it twice.
  createRoot(rootElement, { onCaughtError: () => {} }).render(
    <StrictMode>
      <ErrorBoundary onResetSettings={() => launch.services.settings.reset()} onReload={() => window.location.reload()}>
        <App />
      </ErrorBoundary>
    </StrictMode>,
  );
}
