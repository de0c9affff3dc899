import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../assets/fonts.css';
import '../assets/base.css';
import '../assets/shell.css';
import { App } from './components/App';
import { ErrorBoundary } from './components/ErrorBoundary';
import { followLocale } from './app/followLocale';
import { settingsStore } from './settings';

followLocale();

const rootElement = document.getElementById('root');
if (!rootElement) throw new Error('The page has no #root element');
// The boundary reports what it catches itself, so React's own report would say it twice.
createRoot(rootElement, { onCaughtError: () => {} }).render(
  <StrictMode>
    <ErrorBoundary onResetSettings={() => settingsStore.reset()} onReload={() => window.location.reload()}>
      <App />
    </ErrorBoundary>
  </StrictMode>,
);
