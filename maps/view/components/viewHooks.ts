import { useEffect, useRef, useState } from 'react';
import type { MapScene } from '../../scene/MapScene';
import type { MapActions } from '../MapActions';

/** The canvas or the outline, chosen per map for as long as the window is open. */
export function useViewMode(pageId: string): ['canvas' | 'outline', (mode: 'canvas' | 'outline') => void] {
  const key = `nm-view-${pageId}`;
  const [mode, setMode] = useState<'canvas' | 'outline'>(() => {
    try {
      return sessionStorage.getItem(key) === 'outline' ? 'outline' : 'canvas';
    } catch {
      return 'canvas';
    }
  });
  const choose = (next: 'canvas' | 'outline') => {
    setMode(next);
    try {
      sessionStorage.setItem(key, next);
    } catch {
      // Without session storage the choice lasts until the map closes.
    }
  };
  return [mode, choose];
}

/**
 * Scrolls one selected idea (not being renamed) into the clear area: at once, or, right after a
 * press, a moment later unless the user pressed again (a drag or double-click is under way).
 */
export function useKeepInView(scene: MapScene, actions: MapActions): void {
  const lastPress = useRef(0);
  useEffect(() => {
    const onPress = () => (lastPress.current = performance.now());
    window.addEventListener('pointerdown', onPress, true);
    return () => window.removeEventListener('pointerdown', onPress, true);
  }, []);
  const [only] = actions.selection;
  const single = actions.selection.size === 1 && only !== undefined && actions.renaming === null ? only : null;
  useEffect(() => {
    if (single === null) return;
    if (performance.now() - lastPress.current > 600) {
      scene.ensureVisible(single);
      return;
    }
    const timer = setTimeout(() => {
      if (performance.now() - lastPress.current >= 380) scene.ensureVisible(single);
    }, 420);
    return () => clearTimeout(timer);
  }, [scene, single]);
}

/** Whether the system asks for reduced motion, following changes while the map is open. */
export function useReducedMotion(): boolean {
  const [query] = useState(() => (typeof matchMedia === 'undefined' ? null : matchMedia('(prefers-reduced-motion: reduce)')));
  const [reduced, setReduced] = useState(() => query?.matches ?? false);
  useEffect(() => {
    if (!query) return;
    const onChange = () => setReduced(query.matches);
    query.addEventListener('change', onChange);
    return () => query.removeEventListener('change', onChange);
  }, [query]);
  return reduced;
}
