/** A repeatable stream of pseudo-random numbers, so a failing case can be replayed from its seed. */
export interface SeededRandom {
  /** The next number in [0, 1). */
  next(): number;
  /** The next whole number in [0, n). */
  below(n: number): number;
}

/** A linear congruential generator started at `seed`. */
export function seededRandom(seed: number): SeededRandom {
  let state = seed;
  const next = (): number => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
  return { next, below: (n) => Math.floor(next() * n) };
}
