import { BarChart3, CalendarDays, GanttChart, Kanban, LayoutGrid, List, Table2, type LucideIcon } from 'lucide-react';
import type { ViewLayout } from '../../schema';

/** The icon of each layout, on view tabs and in the layout menus. */
export const LAYOUT_ICONS: Readonly<Record<ViewLayout, LucideIcon>> = {
  table: Table2,
  board: Kanban,
  list: List,
  gallery: LayoutGrid,
  calendar: CalendarDays,
  timeline: GanttChart,
  chart: BarChart3,
};
