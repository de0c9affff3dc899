// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { memoryPersistence, testServices } from '../../tests/helpers';
import { AppController } from './AppController';
import { parseRoute } from '../routes';
import type { ToastStore } from '../services';
import { toggleFavorite, toggleLock, trashPage } from './pageActions';

const memory = memoryPersistence();

let toasts: ToastStore;
afterEach(() => {
  for (const toast of toasts.get()) toasts.dismiss(toast.id);
});

async function tree() {
  const services = testServices();
  toasts = services.toasts;
  const app = await AppController.open(services, memory);
  const parent = app.createPage(null, 'Parent');
  const child = app.createPage(parent, '');
  const grandchild = app.createPage(child, 'Grandchild');
  const earlier = app.createPage(child, 'Trashed earlier');
  app.trashPages([earlier]);
  return { app, parent, child, grandchild, earlier };
}

describe('Move to Trash', () => {
  it('leaves the shown page for its surviving parent and undoes exactly what it trashed', async () => {
    const { app, parent, child, grandchild, earlier } = await tree();
    window.location.hash = `#/page/${child}`;
    trashPage({ app, ...app.services }, child, parseRoute(window.location.hash));
    expect(window.location.hash).toBe(`#/page/${parent}`);
    const [toast] = toasts.get();
    expect(toast?.message).toBe('Moved “Untitled” to Trash');
    expect(toast?.action?.label).toBe('Undo');
    expect(app.store.getPage(grandchild)?.deletedAt).not.toBeNull();

    toasts.runAction(toast?.id ?? 0);
    expect(app.store.getPage(child)?.deletedAt).toBeNull();
    expect(app.store.getPage(grandchild)?.deletedAt).toBeNull();
    expect(app.store.getPage(earlier)?.deletedAt).not.toBeNull();
    expect(window.location.hash).toBe(`#/page/${child}`);
    expect(toasts.get()).toEqual([]);
  });

  it('says so when Undo comes after the pages were deleted for good', async () => {
    const { app, parent, child } = await tree();
    window.location.hash = `#/page/${parent}`;
    trashPage({ app, ...app.services }, child, parseRoute(window.location.hash));
    const [toast] = toasts.get();
    await app.purge(app.store.trash().map((page) => page.id));
    toasts.runAction(toast?.id ?? 0);
    expect(toasts.get().map((shown) => shown.message)).toEqual(['“Untitled” was deleted for good and can’t be restored']);
    expect(window.location.hash).toBe(`#/page/${parent}`);
  });

  it('goes home when the shown page is a descendant of the trashed one, and stays put otherwise', async () => {
    const { app, parent, grandchild } = await tree();
    window.location.hash = `#/page/${grandchild}`;
    trashPage({ app, ...app.services }, parent, parseRoute(window.location.hash));
    expect(window.location.hash).toBe('#/home');
    const other = app.createPage(null, 'Other');
    const kept = app.createPage(null, 'Kept');
    window.location.hash = `#/page/${kept}`;
    trashPage({ app, ...app.services }, other, parseRoute(window.location.hash));
    expect(window.location.hash).toBe(`#/page/${kept}`);
  });
});

describe('look and lock', () => {
  it('locks, unlocks and favourites without touching the page', async () => {
    const { app, parent } = await tree();
    app.store.updatePage(parent, { updatedAt: 5 }, { touch: false });
    toggleLock({ app, ...app.services }, parent);
    toggleFavorite({ app, ...app.services }, parent);
    expect(app.store.getPage(parent)).toMatchObject({ locked: true, favorite: true, updatedAt: 5 });
    toggleLock({ app, ...app.services }, parent);
    expect(toasts.get().map((toast) => toast.message)).toEqual([
      'Page locked. Unlock it from the page menu to edit.',
      'Page unlocked',
    ]);
  });
});
