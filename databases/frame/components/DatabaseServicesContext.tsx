import { createContext, useContext } from 'react';
import type { DatabaseServices } from '../DatabaseServices';

/** Carries the database services to every database screen below the block or page that shows one. */
export const DatabaseServicesContext = createContext<DatabaseServices | null>(null);

/** The database services of the screen being drawn. */
export function useDatabaseServices(): DatabaseServices {
  const services = useContext(DatabaseServicesContext);
  if (!services) throw new Error('Database screens need the database services');
  return services;
}
