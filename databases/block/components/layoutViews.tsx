import type { ComponentType } from 'react';
import { BoardView } from '../../board';
import { CalendarView } from '../../calendar';
import { ChartView } from '../../chart';
import type { LayoutProps } from '../../frame';
import { GalleryView } from '../../gallery';
import { ListView } from '../../list';
import type { ViewLayout } from '../../schema';
import { TableView } from '../../table';
import { TimelineView } from '../../timeline';

/** The view of each layout that is built; the frame draws the active view's. */
export const LAYOUT_VIEWS: Partial<Record<ViewLayout, ComponentType<LayoutProps>>> = {
  table: TableView,
  board: BoardView,
  list: ListView,
  gallery: GalleryView,
  calendar: CalendarView,
  timeline: TimelineView,
  chart: ChartView,
};
