// First, so that the workspace is being read while the rest of the code loads.
import { earlyRead } from './earlyRead';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../../assets/fonts.css';
import '../../assets/base.css';
import '../../assets/shell.css';
import { App } from './components/App';
import { ErrorBoundary } from './components/ErrorBoundary';
import { startUp } from '../app/startUp';
import { loadMaps } from './loadMaps';

// Started before the first render, so that the error screen can reset the settings too.
const launch = startUp(loadMaps, earlyRead);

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
