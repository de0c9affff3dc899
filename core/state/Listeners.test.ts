import { afterEach, describe, expect, it, vi } from 'vitest';
import { Listeners } from './Listeners';

describe('Listeners', () => {
  afterEach(() => vi.useRealTimers());

  it('runs every listener when one throws and reports the error afterwards', async () => {
    const listeners = new Listeners<[number]>();
    const seen: number[] = [];
    listeners.add(() => {
      throw new Error('bad listener');
    });
    listeners.add((n) => seen.push(n));
    const reported = new Promise<unknown>((resolve) => {
      const onError = (error: unknown): void => {
        process.off('uncaughtException', onError);
        resolve(error);
      };
      process.on('uncaughtException', onError);
    });
    listeners.notify(7);
    expect(seen).toEqual([7]);
    expect(((await reported) as Error).message).toBe('bad listener');
  });

  it('stops calling a removed listener, also when it is removed during a notify', () => {
    const listeners = new Listeners();
    const calls: string[] = [];
    let removeB = (): void => undefined;
    listeners.add(() => {
      calls.push('a');
      removeB();
    });
    removeB = listeners.add(() => calls.push('b'));
    listeners.notify();
    listeners.notify();
    expect(calls).toEqual(['a', 'a']);
    expect(listeners.size).toBe(1);
  });
});
