/** The served editor harness. */
export interface Harness {
  readonly url: string;
  stop(): void;
}

/** Builds and serves the harness of a Vite config (the block editor's by default); resolves with its address and a stop function. */
export function startHarness(config?: string): Promise<Harness>;
