/** The served editor harness. */
export interface Harness {
  readonly url: string;
  stop(): void;
}

/** Builds and serves the harness; resolves with its address and a stop function. */
export function startHarness(): Promise<Harness>;
