import { createContext, useContext } from 'react';
import { useStore } from '../../state';
import type { AppController } from '../AppController';

/** The application-wide context every view reaches the controller through. */
export const AppContext = createContext<AppController | null>(null);

/** The controller of the running interface. */
export function useApp(): AppController {
  const app = useContext(AppContext);
  if (!app) throw new Error('useApp needs the application context');
  return app;
}

/** The workspace store's version; the calling view re-renders on every workspace change. */
export function useWorkspaceVersion(): number {
  const { store } = useApp();
  return useStore(store);
}
