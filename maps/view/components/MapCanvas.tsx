import { useCallback, useEffect, useLayoutEffect, useMemo, useReducer, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { useStore } from '../../../core/state';
import { estimateSize, PALETTE, visibleIds, type MapNode } from '../../model';
import type { MapScene } from '../../scene/MapScene';
import { Arrangement } from '../Arrangement';
import { drawnLinks, layoutKey } from '../drawnLinks';
import { CanvasGestures, type PointerInfo } from '../gestures';
import { commandFor } from '../keyCommands';
import type { MapActions } from '../MapActions';
import { runCommand, type CommandContext } from '../runCommand';
import { IdeaCard } from './IdeaCard';
import { colourName } from '../../scene/colours';

interface Props {
  readonly actions: MapActions;
  readonly scene: MapScene;
  readonly editable: boolean;
  /** An idea (or an idea's notes page) to select and centre on opening. */
  readonly target: string | null;
  readonly commands: Omit<CommandContext, 'actions' | 'visibleIds'>;
  /** The active search: matching ideas and the current one. */
  readonly search: { readonly matches: ReadonlySet<string>; readonly current: string | null } | null;
  /** The ideas a search or filter leaves at full strength; null when nothing is dimmed. */
  readonly undimmed: ReadonlySet<string> | null;
  /** Whether the living animation runs. */
  readonly living: boolean;
  /** Whether the faint background texture shows. */
  readonly texture: boolean;
}

const isMac = typeof navigator !== 'undefined' && /Mac|iPhone|iPad/.test(navigator.platform);

function hiddenCounts(children: ReadonlyMap<string | null, readonly MapNode[]>, node: MapNode): number {
  if (!node.collapsed) return 0;
  let count = 0;
  const stack = [...(children.get(node.id) ?? [])];
  while (stack.length > 0) {
    const next = stack.pop()!;
    count++;
    stack.push(...(children.get(next.id) ?? []));
  }
  return count;
}

/** The ideas whose links are drawn lit: the selected ones and the one under the pointer. */
function litIdeas(actions: MapActions): Set<string> {
  const lit = new Set(actions.selection);
  if (actions.hovered !== null) lit.add(actions.hovered);
  return lit;
}

/** The map canvas: link, activity and idea layers under one viewport, with pointer and key input. */
export function MapCanvas({ actions, scene, editable, target, commands, search, undimmed, living, texture }: Props) {
  const { store } = actions;
  const version = useStore(store);
  useStore(actions);
  const canvas = useRef<HTMLDivElement>(null);
  const world = useRef<SVGGElement>(null);
  const ideas = useRef<HTMLDivElement>(null);
  const activity = useRef<HTMLCanvasElement>(null);
  const grid = useRef<HTMLDivElement>(null);
  const extent = useRef<HTMLDivElement>(null);
  const [, overlay] = useReducer((n: number) => n + 1, 0);
  const [measureTick, remeasure] = useReducer((n: number) => n + 1, 0);
  const [, bumpRefresh] = useReducer((n: number) => n + 1, 0);
  const [arrangement] = useState(() => new Arrangement());
  useStore(arrangement);
  const placedOnce = useRef(false);
  const lastLayout = useRef<string | null>(null);
  const gestures = useMemo(() => new CanvasGestures(scene, actions, () => editable), [scene, actions, editable]);
  const snap = store.snapshot();
  const layout = snap.meta.layout;
  // The snapshot is rebuilt per store version, so the version is what the set follows.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const visible = useMemo(() => visibleIds(store.snapshot()), [store, version]);

  useLayoutEffect(() => {
    scene.attach({ canvas: canvas.current!, world: world.current!, ideas: ideas.current!, activity: activity.current, grid: grid.current, extent: extent.current });
    const frame = { id: 0 };
    scene.setHooks({
      onMeasure: () => {
        if (frame.id === 0) frame.id = requestAnimationFrame(() => ((frame.id = 0), remeasure()));
      },
    });
    gestures.setOverlay(overlay);
    return () => {
      cancelAnimationFrame(frame.id);
      gestures.dispose();
    };
  }, [scene, gestures]);

  // Sizes measured after a layout switch or new ideas are taken into account one frame later.
  useEffect(() => {
    const frame = requestAnimationFrame(bumpRefresh);
    return () => cancelAnimationFrame(frame);
  }, [layout, visible.size]);

  useEffect(() => () => arrangement.dispose(), [arrangement]);
  // The key holds everything the arrangement depends on; the same key answers the same positions.
  const key = layoutKey(snap, layout, visible, (id) => scene.measuredSize(id));
  const shown = arrangement.want(key, snap, layout, { sizeOf: (node) => scene.measuredSize(node.id) ?? estimateSize(node) });
  const positions = shown.positions;
  const shownLayout = shown.layout;

  useLayoutEffect(() => {
    scene.setCurveStyle(shownLayout === 'tree-down' ? 'vertical' : shownLayout === 'tree-right' ? 'horizontal' : 'organic');
    scene.setLinks(drawnLinks(snap, visible));
    const first = !placedOnce.current;
    const layoutChanged = lastLayout.current !== null && lastLayout.current !== shownLayout;
    lastLayout.current = shownLayout;
    const spawn = new Map<string, { x: number; y: number }>();
    let fresh = 0;
    for (const id of positions.keys()) {
      if (scene.finalPos(id)) continue;
      fresh++;
      for (let at = snap.parentOf.get(id) ?? null; at !== null; at = snap.parentOf.get(at) ?? null) {
        const p = scene.positions.get(at);
        if (p) {
          spawn.set(id, p);
          break;
        }
      }
    }
    scene.setTargets(positions, { animate: !first, spawn, stagger: fresh > 1 ? 45 : 0, dur: layoutChanged ? 560 : 420 });
    if (layoutChanged) scene.fit(undefined, { maxZoom: 1, animate: true });
    if (first && positions.size > 0) {
      placedOnce.current = true;
      const stored = store.getViewport();
      const idea = target === null ? undefined : (store.node(target) ?? [...snap.nodes.values()].find((n) => n.pageId === target));
      if (stored) scene.setViewport(stored);
      if (idea) {
        actions.select([idea.id]);
        requestAnimationFrame(() => scene.focusOn(idea.id, { zoom: Math.max(1, scene.viewport.zoom), animate: false }));
      } else if (!stored) {
        scene.fit(undefined, { maxZoom: 1 });
        const fitted = scene.viewport;
        void document.fonts?.ready.then(() => {
          if (scene.viewport === fitted) scene.fit(undefined, { maxZoom: 1 });
        });
      }
    }
  }, [positions, snap, visible, shownLayout, scene, store, actions, target]);

  useEffect(() => scene.setUndimmed(undimmed), [scene, undimmed]);

  useEffect(() => {
    const members = new Map<string, string[]>();
    for (const id of visible) {
      const groupId = snap.nodes.get(id)?.groupId;
      if (!groupId || !snap.groups.has(groupId)) continue;
      const list = members.get(groupId);
      if (list) list.push(id);
      else members.set(groupId, [id]);
    }
    scene.setGroups(
      [...members].map(([id, ids]) => {
        const group = snap.groups.get(id)!;
        return { id, label: group.label, colour: group.colour && (PALETTE as readonly string[]).includes(group.colour) ? group.colour : null, members: ids };
      }),
    );
  }, [scene, snap, visible]);

  // Small ideas become simple shapes at the far level, unless selected, edited or the current match.
  const currentMatch = search?.current ?? null;
  const renamingId = actions.renaming?.id ?? null;
  useEffect(() => {
    const shapes = new Map<string, string>();
    for (const id of visible) {
      const node = snap.nodes.get(id);
      if (!node || node.size > 2 || actions.selection.has(id) || id === currentMatch || id === renamingId) continue;
      shapes.set(id, id === snap.meta.centralNodeId ? 'gold' : (colourName(node) ?? 'default'));
    }
    scene.activity.shapes.setIdeas(shapes);
  }, [scene, snap, visible, actions.selection, currentMatch, renamingId]);

  useEffect(() => {
    scene.setLit(litIdeas(actions));
    scene.activity.setGlow([...actions.selection]);
  }, [scene, actions, actions.selection]);

  const info = (e: {
    clientX: number;
    clientY: number;
    button: number;
    shiftKey: boolean;
    metaKey: boolean;
    ctrlKey: boolean;
    altKey: boolean;
    target: EventTarget | null;
    timeStamp: number;
    pointerId?: number;
  }): PointerInfo => {
    const rect = canvas.current!.getBoundingClientRect();
    // A captured pointer sends its events to the canvas: what lies under the pointer is what was hit.
    const el = document.elementFromPoint(e.clientX, e.clientY) ?? (e.target as Element | null);
    const card = el?.closest<HTMLElement>('.nm-card');
    return {
      x: e.clientX - rect.left,
      y: e.clientY - rect.top,
      button: e.button,
      shift: e.shiftKey,
      mod: e.metaKey || e.ctrlKey,
      alt: e.altKey,
      time: e.timeStamp,
      idea: card?.dataset.ideaId ?? null,
      port: !!el?.closest('.nm-port'),
      link: (el?.closest('[data-link-id]') as SVGElement | null)?.dataset.linkId ?? null,
      onTitle: !!el?.closest('.nm-title'),
      ...(e.pointerId === undefined ? {} : { pointer: e.pointerId }),
    };
  };

  useEffect(() => {
    const el = canvas.current!;
    const onWheel = (e: WheelEvent) => {
      if ((e.target as Element).closest('.nm-title-input')) return;
      e.preventDefault();
      const rect = el.getBoundingClientRect();
      gestures.wheel({ x: e.clientX - rect.left, y: e.clientY - rect.top, dx: e.deltaX, dy: e.deltaY, mode: e.deltaMode, zoom: e.ctrlKey || e.metaKey }, (p, f) => scene.zoomAt(p, f));
    };
    el.addEventListener('wheel', onWheel, { passive: false });
    // A trackpad pinch arrives as gesture events carrying the scale since it began: Safari's own, and the
    // desktop window's, which its shell takes from WebKitGTK and passes on.
    const onGesture = (e: Event) => {
      const gesture = e as Event & { scale?: number; clientX?: number; clientY?: number };
      e.preventDefault();
      const rect = el.getBoundingClientRect();
      const at = { x: (gesture.clientX ?? rect.left + rect.width / 2) - rect.left, y: (gesture.clientY ?? rect.top + rect.height / 2) - rect.top };
      gestures.pinchGesture(e.type === 'gesturestart' ? 'start' : 'change', gesture.scale ?? 1, at);
    };
    el.addEventListener('gesturestart', onGesture);
    el.addEventListener('gesturechange', onGesture);
    const typing = () => {
      const active = document.activeElement;
      return !!active && active !== el && active !== document.body && /^(INPUT|TEXTAREA|SELECT)$|true/.test((active as HTMLElement).isContentEditable ? 'true' : active.tagName);
    };
    const onKeyDown = (e: KeyboardEvent) => {
      if (e.key === ' ' && !typing()) gestures.setSpace(true);
    };
    const onKeyUp = (e: KeyboardEvent) => {
      if (e.key === ' ') gestures.setSpace(false);
    };
    const onBlur = () => gestures.setSpace(false);
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('keyup', onKeyUp);
    window.addEventListener('blur', onBlur);
    return () => {
      el.removeEventListener('wheel', onWheel);
      el.removeEventListener('gesturestart', onGesture);
      el.removeEventListener('gesturechange', onGesture);
      window.removeEventListener('keydown', onKeyDown);
      window.removeEventListener('keyup', onKeyUp);
      window.removeEventListener('blur', onBlur);
    };
  }, [gestures, scene]);

  const onPointerDown = (e: ReactPointerEvent<HTMLDivElement>) => {
    if ((e.target as Element).closest('.nm-title-input, .nm-hidden-count')) return;
    canvas.current!.focus({ preventScroll: true });
    if (e.button !== 2) canvas.current!.setPointerCapture?.(e.pointerId);
    gestures.down(info(e));
  };

  const ctx: CommandContext = { ...commands, actions, visibleIds: () => [...visible] };
  const onKeyDown = (e: React.KeyboardEvent<HTMLDivElement>) => {
    if (e.target !== canvas.current) return;
    const command = commandFor({ key: e.key, code: e.code, mod: isMac ? e.metaKey : e.ctrlKey, shift: e.shiftKey, alt: e.altKey });
    if (!command) return;
    if (!editable && ['duplicate', 'delete', 'addChild', 'addSibling', 'rename', 'typeRename', 'nudge', 'undo', 'redo'].includes(command.type)) {
      if (command.type !== 'typeRename') e.preventDefault();
      return;
    }
    if (command.type === 'enter' && actions.selection.size > 1) return;
    if (runCommand(command, ctx)) e.preventDefault();
  };

  // Cards are memoised: handlers that stay the same object keep an unchanged card from redrawing.
  const register = useCallback((ideaId: string, el: HTMLElement | null) => scene.registerCard(ideaId, el), [scene]);
  const onCommit = useCallback(
    (ideaId: string, text: string, then: 'child' | 'sibling' | null) => {
      actions.commitRename(ideaId, text, then);
      if (then === null) canvas.current?.focus({ preventScroll: true });
    },
    [actions],
  );
  const onCancel = useCallback(() => {
    actions.cancelRename();
    canvas.current?.focus({ preventScroll: true });
  }, [actions]);
  const onExpand = useCallback((ideaId: string) => actions.toggleCollapse(ideaId), [actions]);

  const box = gestures.box;
  const preview = gestures.linkPreview;
  const selection = actions.selection;
  const renaming = actions.renaming;
  void measureTick;

  return (
    <div
      ref={canvas}
      className={living && visible.size <= 300 ? 'nm-canvas breathing' : 'nm-canvas'}
      tabIndex={0}
      role="tree"
      aria-label="Neural map"
      onPointerDown={onPointerDown}
      onPointerMove={(e) => gestures.move(info(e))}
      onPointerOver={(e) => {
        const id = (e.target as Element).closest<HTMLElement>('.nm-card')?.dataset.ideaId ?? null;
        if (actions.hover(id)) scene.setLit(litIdeas(actions));
      }}
      onPointerUp={(e) => gestures.up(info(e))}
      onPointerCancel={(e) => gestures.up(info(e))}
      onDoubleClick={(e) => {
        if ((e.target as Element).closest('.nm-title-input, .nm-hidden-count')) return;
        gestures.doubleClick(info(e));
      }}
      onContextMenu={(e) => e.preventDefault()}
      onKeyDown={onKeyDown}
    >
      {texture && <div className="nm-texture" aria-hidden="true" />}
      <div ref={grid} className="nm-grid" aria-hidden="true" />
      <svg className="nm-links" aria-hidden="true">
        <g ref={world}>
          {preview && (
            <path
              className="nm-link-preview"
              d={`M${preview.from.x},${preview.from.y} Q${(preview.from.x + preview.to.x) / 2 - 0.12 * (preview.to.y - preview.from.y)},${(preview.from.y + preview.to.y) / 2 + 0.12 * (preview.to.x - preview.from.x)} ${preview.to.x},${preview.to.y}`}
            />
          )}
        </g>
      </svg>
      <canvas ref={activity} className="nm-activity" aria-hidden="true" />
      <div ref={ideas} className="nm-ideas">
        <div ref={extent} className="nm-extent" aria-hidden="true" />
        {[...visible].map((id) => {
          const node = snap.nodes.get(id)!;
          const parent = snap.parentOf.get(id);
          return (
            <IdeaCard
              key={id}
              node={node}
              central={id === snap.meta.centralNodeId}
              selected={selection.has(id) || gestures.dropTarget === id}
              fresh={actions.fresh.has(id)}
              search={search === null ? null : search.current === id ? 'current' : search.matches.has(id) ? 'match' : null}
              dimmed={undimmed !== null && !undimmed.has(id)}
              editable={editable}
              hiddenCount={hiddenCounts(snap.children, node)}
              parentCategory={parent ? (snap.nodes.get(parent)?.category ?? null) : null}
              editing={renaming?.id === id ? { seed: renaming.seed } : null}
              register={register}
              onCommit={onCommit}
              onCancel={onCancel}
              onExpand={onExpand}
            />
          );
        })}
      </div>
      {box && <div className="nm-select-box" style={{ left: box.x, top: box.y, width: box.w, height: box.h }} />}
    </div>
  );
}
