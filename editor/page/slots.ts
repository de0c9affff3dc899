import type { ComponentType } from 'react';
import type { PageRecord } from '../../core/workspace';

/** What a part of the page view shown by another module is given. */
export interface PageSlotProps {
  readonly page: PageRecord;
  readonly readOnly: boolean;
}

/** The parts of the page view that other modules draw: the neural-map banner. Each module registers its view here. */
export const PAGE_SLOTS: {
  mapBanner?: ComponentType<PageSlotProps>;
} = {};
