import { createContext, useContext, useSyncExternalStore } from 'react';
import type { Settings } from '../../settings';
import { useStore } from '../../state';
import type { Services } from '../services';

/** The services of the running interface, for every view below the root. */
export const ServicesContext = createContext<Services | null>(null);

/** The services of the running interface. */
export function useServices(): Services {
  const services = useContext(ServicesContext);
  if (!services) throw new Error('useServices needs the services context');
  return services;
}

/** The current settings; the calling view re-renders when they change. */
export function useSettings(): Settings {
  const { settings } = useServices();
  useStore(settings);
  return settings.get();
}

/** One setting; the calling view re-renders only when that setting changes. */
export function useSetting<K extends keyof Settings>(key: K): Settings[K] {
  const { settings } = useServices();
  return useSyncExternalStore(settings.subscribe, () => settings.get()[key]);
}
