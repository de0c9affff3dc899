import { useEffect, useRef } from 'react';
import { Minimap } from '../../scene/Minimap';
import type { MapScene } from '../../scene/MapScene';

/** The overview in the corner; pressing or dragging on it moves the view there. */
export function MapMinimap({ scene }: { scene: MapScene }) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const minimap = useRef<Minimap | null>(null);
  useEffect(() => {
    const made = new Minimap(scene, canvas.current!);
    const style = getComputedStyle(canvas.current!);
    made.colours = {
      edge: style.getPropertyValue('--nm-edge').trim() || made.colours.edge,
      idea: style.getPropertyValue('--nm-text-2').trim() || made.colours.idea,
      gold: style.getPropertyValue('--nm-gold').trim() || made.colours.gold,
    };
    minimap.current = made;
    scene.setMinimap(made);
    return () => scene.setMinimap(null);
  }, [scene]);
  const centre = (e: React.PointerEvent<HTMLCanvasElement>) => {
    const rect = e.currentTarget.getBoundingClientRect();
    minimap.current?.centreAt({ x: e.clientX - rect.left, y: e.clientY - rect.top });
  };
  return (
    <canvas
      ref={canvas}
      className="nm-minimap"
      aria-label="Map overview"
      onPointerDown={(e) => {
        e.currentTarget.setPointerCapture(e.pointerId);
        centre(e);
      }}
      onPointerMove={(e) => {
        if (e.buttons !== 0) centre(e);
      }}
    />
  );
}
