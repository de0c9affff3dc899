import { parseRoute, type Route } from './routes';

/** The route of the current address, kept as one record until the hash changes. */
export class CurrentRoute {
  private hash: string;
  private route: Route;

  constructor(private readonly target: Window) {
    this.hash = target.location.hash;
    this.route = parseRoute(this.hash);
  }

  /** The route of the address right now. */
  get(): Route {
    const hash = this.target.location.hash;
    if (hash !== this.hash) {
      this.hash = hash;
      this.route = parseRoute(hash);
    }
    return this.route;
  }

  /** Calls the listener on every hash change; returns its remover. */
  subscribe(listener: () => void): () => void {
    this.target.addEventListener('hashchange', listener);
    return () => this.target.removeEventListener('hashchange', listener);
  }
}
