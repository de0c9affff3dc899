import { lazy, Suspense, type ComponentType } from 'react';
import type { DatabaseBlockProps, RowPropertiesProps } from '../../../core/host';
import { DatabaseServicesContext, type DatabaseServices } from '../../frame';

// The database screens are their own module, loaded the first time a database or row is shown.
const DatabaseFrame = lazy(() => import('./DatabaseFrame').then((m) => ({ default: m.DatabaseFrame })));
const RowProperties = lazy(() => import('../../rowProperties').then((m) => ({ default: m.RowProperties })));

/** The database views a page shows, bound to the application's database services. */
export interface DatabaseComponents {
  readonly Block: ComponentType<DatabaseBlockProps>;
  readonly RowProperties: ComponentType<RowPropertiesProps>;
}

/**
 * The database frame and the row properties, bound to the services. Editors draw database
 * blocks in roots of their own, outside the application's context, so the services travel
 * with the components themselves.
 */
export function databaseComponentsFor(services: DatabaseServices): DatabaseComponents {
  return {
    Block: function DatabaseBlock(props: DatabaseBlockProps) {
      return (
        <DatabaseServicesContext.Provider value={services}>
          <Suspense fallback={<div className="database-frame is-loading" aria-busy="true" />}>
            <DatabaseFrame {...props} />
          </Suspense>
        </DatabaseServicesContext.Provider>
      );
    },
    RowProperties: function DatabaseRowProperties(props: RowPropertiesProps) {
      return (
        <DatabaseServicesContext.Provider value={services}>
          <Suspense fallback={null}>
            <RowProperties {...props} />
          </Suspense>
        </DatabaseServicesContext.Provider>
      );
    },
  };
}
