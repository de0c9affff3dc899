import type { ComponentType } from 'react';
import type { LayoutProps } from '../../frame';
import type { ViewLayout } from '../../schema';
import { TableView } from '../../table';

/** The view of each layout that is built; the frame draws the active view's. */
export const LAYOUT_VIEWS: Partial<Record<ViewLayout, ComponentType<LayoutProps>>> = {
  table: TableView,
};
