import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../../assets/fonts.css';
import '../../assets/base.css';
import '../../assets/shell.css';
import { App } from './components/App';

const rootElement = document.getElementById('root');
if (!rootElement) throw new Error('The page has no #root element');
createRoot(rootElement).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
