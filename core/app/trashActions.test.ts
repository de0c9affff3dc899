import { afterEach, describe, expect, it } from 'vitest';
import { ToastStore } from '../services';

const toasts = new ToastStore();
import { deleteForGood } from './trashActions';

const messages = () => toasts.get().map((toast) => toast.message);

afterEach(() => {
  for (const toast of toasts.get()) toasts.dismiss(toast.id);
});

describe('deleting for good', () => {
  it.each([
    [['a'], 'Deleted for good'],
    [['a', 'b', 'c'], '3 pages deleted for good'],
  ])('reports the deletion of %j', async (ids, message) => {
    const purged: string[][] = [];
    const done = await deleteForGood({ purge: async (list) => void purged.push([...list]) }, toasts, ids);
    expect(done).toBe(true);
    expect(purged).toEqual([ids]);
    expect(messages()).toEqual([message]);
  });

  it.each([
    [new Error('The browser database is busy'), 'The browser database is busy'],
    ['no message', 'Couldn’t delete for good'],
  ])('reports a failure instead of swallowing it (%s)', async (failure, message) => {
    const done = await deleteForGood({ purge: () => Promise.reject(failure) }, toasts, ['a']);
    expect(done).toBe(false);
    expect(messages()).toEqual([message]);
  });
});
