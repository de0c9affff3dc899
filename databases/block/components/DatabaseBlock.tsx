import type { ComponentType } from 'react';
import type { DatabaseBlockProps, RowPropertiesProps } from '../../../core/host';
import { RowProperties } from '../../cells';
import { DatabaseServicesContext, type DatabaseServices } from '../../frame';
import { DatabaseFrame } from './DatabaseFrame';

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
          <DatabaseFrame {...props} />
        </DatabaseServicesContext.Provider>
      );
    },
    RowProperties: function DatabaseRowProperties(props: RowPropertiesProps) {
      return (
        <DatabaseServicesContext.Provider value={services}>
          <RowProperties {...props} />
        </DatabaseServicesContext.Provider>
      );
    },
  };
}
