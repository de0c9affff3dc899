import { afterAll } from 'vitest';

/** Runs the calling test file in a time zone from now on, restoring the previous zone after its tests. */
export function runInTimeZone(zone: string): void {
  const saved = process.env.TZ;
  process.env.TZ = zone;
  afterAll(() => {
    if (saved === undefined) delete process.env.TZ;
    else process.env.TZ = saved;
  });
}
