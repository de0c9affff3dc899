import { useSyncExternalStore } from 'react';
import { currentRoute, parseRoute, type Route } from '..';

const NO_ROUTE = parseRoute('');

/** The current route; the calling view re-renders on every hash change. */
export function useRoute(): Route {
  return useSyncExternalStore(
    (listener) => currentRoute?.subscribe(listener) ?? (() => {}),
    () => currentRoute?.get() ?? NO_ROUTE,
  );
}
