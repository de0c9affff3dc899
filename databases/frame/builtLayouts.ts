import type { ViewLayout } from '../schema';

/**
 * The layouts this build can draw, in menu order. The view menus offer only these, so no
 * view is made that nothing can show; a layout joins the list when its view is built.
 */
export const BUILT_LAYOUTS: readonly ViewLayout[] = ['table', 'board', 'list', 'gallery', 'calendar', 'timeline', 'chart'];
