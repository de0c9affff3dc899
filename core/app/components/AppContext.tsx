import { createContext, useContext, useMemo } from 'react';
import { useServices } from '../../services';
import { useStore } from '../../state';
import type { AppController } from '../AppController';
import type { PageActionContext } from '../pageActions';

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

/** What the page actions of a view need: the controller, the toasts and the dialogs. */
export function usePageActions(): PageActionContext {
  const app = useApp();
  const { toasts, dialogs } = useServices();
  return useMemo(() => ({ app, toasts, dialogs }), [app, toasts, dialogs]);
}
