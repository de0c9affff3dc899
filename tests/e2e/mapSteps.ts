import type { Page } from 'playwright-core';

/**
 * Resolves once the open map has come to rest: no idea glides, the view neither moves nor zooms,
 * and nothing has changed for several frames and a fifth of a second. A loaded machine draws fewer
 * frames, so this waits for the state itself where a fixed pause would guess how long it takes.
 */
export async function mapSettled(page: Page): Promise<void> {
  await page.evaluate(
    () =>
      new Promise<void>((resolve) => {
        const canvas = document.querySelector<HTMLElement>('.nm-canvas');
        if (!canvas) throw new Error('no map on screen');
        // Ideas and layers are placed by inline transforms; the scene marks the canvas while the view moves.
        const picture = () => [...canvas.querySelectorAll<HTMLElement>('[style*="transform"]')].map((el) => el.style.transform).join('|');
        let last = '';
        let since = performance.now();
        let stillFrames = 0;
        const frame = () => {
          const now = picture();
          if (now !== last || canvas.dataset.moving !== undefined) {
            last = now;
            since = performance.now();
            stillFrames = 0;
          } else stillFrames += 1;
          if (stillFrames >= 5 && performance.now() - since >= 200) resolve();
          else requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
      }),
  );
}
