import { CurrentRoute } from './currentRoute';

export { parseRoute, pageRoute, routeHash, navigate, absoluteLink, type Route, type HashLocation } from './routes';
export { CurrentRoute } from './currentRoute';

/** The route of this window's address. */
export const currentRoute = typeof window === 'undefined' ? null : new CurrentRoute(window);
