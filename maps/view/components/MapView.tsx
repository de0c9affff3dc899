import { useEffect, useMemo, useRef, useState } from 'react';
import '../../../assets/maps.css';
import { useApp, useWorkspaceVersion } from '../../../core/app/components/AppContext';
import { desktopShell, openExternal } from '../../../core/desktop';
import { navigate, pageRoute } from '../../../core/routes';
import { useServices } from '../../../core/services';
import { Dialog } from '../../../core/ui';
import { useStore } from '../../../core/state';
import { importJSON, MapStore, type MapExport } from '../../model';
import { MapScene } from '../../scene/MapScene';
import { readLivingColours } from '../../scene/colours';
import { exportEntries, readColours, readMapFile } from '../exportFiles';
import { MapActions, type MapServices } from '../MapActions';
import { MapPageSync } from '../MapPageSync';
import { MapPrefsStore } from '../prefs';
import { mirrorNotesTitles, notesPageOf } from '../notesPage';
import { MapCanvas } from './MapCanvas';
import { MapMinimap } from './MapMinimap';
import { MapSearchBar, ShortcutRows } from './MapSearchBar';
import { MapToolbar } from './MapToolbar';
import { MapFilterMenu } from './MapFilterMenu';
import { NO_FILTER, undimmed, type MapFilter } from '../mapFilter';
import { DeleteDialog, type Confirm } from './DeleteDialog';
import { useKeepInView, useReducedMotion, useViewMode } from './viewHooks';
import { MapPanel, OutlineView, panelVariant, type PanelServices } from '../../panel';

/** Whether the map page refuses edits: locked, in the trash, or gone. */
function mapReadOnly(app: ReturnType<typeof useApp>, pageId: string): boolean {
  const page = app.store.getPage(pageId);
  return !page || page.locked || page.deletedAt !== null;
}

/** Opens a file's address in a new tab; the desktop window opens no second window, so it saves the file. */
function openFileWindow(url: string, name: string): void {
  if (!desktopShell() || !url.startsWith('blob:')) return openExternal(url);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.click();
}


/** The map page: its document borrowed from the registry, a store over it, and the map screen. */
export default function MapView({ pageId, blockId }: { pageId: string; blockId: string | null }) {
  const app = useApp();
  const [store, setStore] = useState<MapStore | null>(null);
  useEffect(() => {
    const handle = app.registry.acquire(`page:${pageId}`);
    let made: MapStore | null = null;
    let stopVersions: (() => void) | null = null;
    let live = true;
    handle.ready.then(
      () => {
        if (!live) return;
        made = new MapStore(handle.doc);
        stopVersions = app.watchVersions(pageId, handle.doc);
        setStore(made);
      },
      () => {},
    );
    return () => {
      live = false;
      // The last snapshot is taken while the document is still held.
      stopVersions?.();
      made?.destroy();
      handle.release();
      setStore(null);
    };
  }, [app, pageId]);
  if (!store) return <div className="page-loading" aria-busy="true" />;
  return <MapScreen key={pageId} store={store} pageId={pageId} blockId={blockId} />;
}

function MapScreen({ store, pageId, blockId }: { store: MapStore; pageId: string; blockId: string | null }) {
  const app = useApp();
  const { toasts } = useServices();
  const toast = toasts.show.bind(toasts);
  useWorkspaceVersion();
  const version = useStore(store);
  const page = app.store.getPage(pageId);
  const readOnly = mapReadOnly(app, pageId);
  const [prefs] = useState(() => new MapPrefsStore(typeof localStorage === 'undefined' ? null : localStorage));
  useStore(prefs);
  const [confirm, setConfirm] = useState<Confirm | null>(null);
  const [zoom, setZoom] = useState(1);
  const [search, setSearch] = useState<{ query: string; index: number } | null>(null);
  const [shortcuts, setShortcuts] = useState(false);
  const [filter, setFilter] = useState<MapFilter>(NO_FILTER);
  const [mode, setMode] = useViewMode(pageId);
  const reduced = useReducedMotion();
  const screen = useRef<HTMLDivElement>(null);
  const fileInput = useRef<HTMLInputElement>(null);

  const scene = useMemo(() => new MapScene(), []);
  const services: MapServices = useMemo(
    () => ({
      toast: (message, duration, action) => toasts.show(message, duration, action),
      readOnly: () => mapReadOnly(app, pageId),
      retitleNotes: (notesId, title) => {
        if (app.store.getPage(notesId)) app.store.updatePage(notesId, { title });
      },
      openNotes: (ideaId) => {
        void notesPageOf(app, store, pageId, ideaId, mapReadOnly(app, pageId)).then((outcome) => {
          if (outcome.toast) toasts.show(outcome.toast);
          if (outcome.pageId === null) return;
          if (!mapReadOnly(app, pageId)) store.setViewport(scene.viewport);
          navigate(pageRoute(outcome.pageId));
        });
      },
    }),
    [app, store, pageId, scene, toasts],
  );
  const actions = useMemo(() => new MapActions(store, scene, services), [store, scene, services]);
  const [sync] = useState(() => new MapPageSync(app, store, pageId, () => mapReadOnly(app, pageId)));
  useStore(sync);
  useStore(actions);

  useState(() => (readOnly ? null : store.init(page?.title || 'Central idea')));

  useEffect(() => {
    scene.setHooks({
      onViewport: (v) => setZoom(v.zoom),
      onViewportIdle: (v) => {
        if (!mapReadOnly(app, pageId)) store.setViewport(v);
      },
    });
    (window as unknown as { __map?: unknown }).__map = new URLSearchParams(location.search).has('debug') ? { store, scene, actions } : undefined;
    const unload = () => void sync.flush();
    window.addEventListener('beforeunload', unload);
    return () => {
      window.removeEventListener('beforeunload', unload);
      sync.dispose();
      scene.destroy();
    };
  }, [scene, store, sync, actions, app, pageId]);

  useEffect(() => {
    scene.setReducedMotion(reduced);
    const onVisible = () => scene.activity.setLive(prefs.get().animation && !reduced && document.visibilityState === 'visible');
    onVisible();
    document.addEventListener('visibilitychange', onVisible);
    return () => document.removeEventListener('visibilitychange', onVisible);
  });

  useEffect(() => {
    if (!readOnly) mirrorNotesTitles(app, store);
  });

  const panelShown = panelVariant({ panelPref: prefs.get().panel, panelMode: actions.panelMode, selection: actions.selection, selectedEdge: actions.selectedEdge }) !== null;
  useEffect(() => {
    // The panel covers the right of the canvas, or the lower part of a narrow window.
    const narrow = window.innerWidth < 760;
    scene.insets(58, panelShown && !narrow ? 344 : 0, panelShown && narrow ? Math.round(scene.canvasSize.h * 0.55) : 0, 0);
  }, [scene, panelShown]);
  useKeepInView(scene, actions);
  const confirmDelete = (count: number, underneath: number, first: string) =>
    new Promise<'branch' | 'lift' | null>((resolve) => setConfirm({ count, underneath, title: first, resolve }));
  const panelServices: PanelServices = {
    actions,
    editable: !readOnly,
    prefs,
    notesText: (id) => app.index.textOf(id),
    page: (id) => {
      const found = app.store.getPage(id);
      return found && found.deletedAt === null ? { id: found.id, title: found.title, icon: found.icon } : null;
    },
    setPageIcon: (id, icon) => app.store.updatePage(id, { icon }),
    remove: (ids) => void actions.remove(ids, (count, underneath) => confirmDelete(count, underneath, store.node(ids[0]!)?.title ?? '')),
    close: () => prefs.set({ panel: false }),
    searchPages: (query) => app.index.search(query, {}, 40).map(({ page: found }) => ({ id: found.id, title: found.title, icon: found.icon, kind: found.kind })),
    openPage: (id) => navigate(pageRoute(id)),
    storeFile: (file) => app.files.uploadFile(file),
    resolveFile: (src) => app.files.resolveFile(src),
    openWindow: openFileWindow,
  };
  const canvasTheme = prefs.get().canvas === 'app' ? (document.documentElement.dataset.theme === 'dark' ? 'dark' : 'light') : prefs.get().canvas;
  useEffect(() => {
    const el = screen.current;
    if (!el) return;
    const { palette, ...living } = readLivingColours(el);
    scene.activity.setColours(living, palette);
  }, [scene, canvasTheme]);
  const title = page?.title ?? '';
  const focusCanvas = () => screen.current?.querySelector<HTMLElement>('.nm-canvas')?.focus({ preventScroll: true });
  const centre = () => ({ x: scene.canvasSize.w / 2, y: scene.canvasSize.h / 2 });
  const selected = [...actions.selection];
  const query = search?.query ?? null;
  const matches = useMemo(
    () => (query === null ? [] : store.search(query, (node) => (node.pageId ? app.index.textOf(node.pageId) : ''))),
    // The snapshot is rebuilt per store version, so the version is what the matches follow.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [store, version, query],
  );
  const currentMatch = search && matches.length > 0 ? matches[((search.index % matches.length) + matches.length) % matches.length]! : null;
  const searching = query !== null && query.trim() !== '';
  const matchSet = useMemo(() => new Set(matches), [matches]);
  const undimmedIds = useMemo(
    () => undimmed(store.snapshot(), store.snapshot().nodes.keys(), searching ? matchSet : null, filter),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [store, version, searching, matchSet, filter],
  );
  const stepSearch = (step: 1 | -1) => {
    if (!search || matches.length === 0) return;
    const index = (((search.index + step) % matches.length) + matches.length) % matches.length;
    setSearch({ ...search, index });
    const id = matches[index]!;
    for (const node of store.path(id).slice(0, -1)) if (node.collapsed) store.updateNode(node.id, { collapsed: false }, { quiet: true });
    requestAnimationFrame(() => scene.focusOn(id));
  };

  const onImport = async (file: File) => {
    let record: MapExport;
    try {
      record = await readMapFile(file);
    } catch (error) {
      toast(error instanceof Error && error.message ? error.message : 'That file couldn’t be read');
      return;
    }
    importJSON(store, record, { keepsPage: (id) => app.store.getPage(id)?.parentId === pageId });
    if (!title && record.title) app.store.updatePage(pageId, { title: record.title });
    toast(`Imported ${record.nodes.length} ideas`, 6000, { label: 'Undo', run: () => store.undo.undo() });
    requestAnimationFrame(() => scene.fit(undefined, { maxZoom: 1, animate: true }));
  };

  const exports = [
    ...exportEntries(store, scene, () => app.store.getPage(pageId)?.title ?? '', () => readColours(scene.layers?.canvas ?? document.body), (message) => toast(message)),
    ...(readOnly ? [] : [{ label: 'Import JSON… (replaces this map)', run: () => fileInput.current?.click() }]),
  ];

  const addIdea = () => {
    const first = selected[0] ?? store.centralId;
    if (first) actions.addChild(first);
    else actions.createAt(scene.worldAt(centre()));
  };

  return (
    <div ref={screen} className={`nm-screen nm-theme-${canvasTheme}${panelShown ? ' nm-with-panel' : ''}`} data-map-id={pageId}>
      <MapToolbar
        title={title}
        onTitle={(text) => app.store.updatePage(pageId, { title: text })}
        onTitleDone={focusCanvas}
        editable={!readOnly}
        layout={store.snapshot().meta.layout}
        onLayout={(name) => actions.setLayout(name)}
        canLink={selected.length === 1}
        onAddIdea={addIdea}
        onLink={() => actions.startLinkMode()}
        canUndo={store.undo.canUndo()}
        canRedo={store.undo.canRedo()}
        onUndo={() => store.undo.undo()}
        onRedo={() => store.undo.redo()}
        zoom={zoom}
        onZoom={(factor) => scene.zoomAt(centre(), factor, { animate: true })}
        onFit={() => scene.fit(undefined, { maxZoom: 1.2, animate: true })}
        animation={{ on: prefs.get().animation, reduced, toggle: () => prefs.set({ animation: !prefs.get().animation }) }}
        exports={exports}
        onSearch={() => setSearch((open) => open ?? { query: '', index: -1 })}
        filter={{ chosen: filter.categories.size + filter.tags.size, menu: (close) => <MapFilterMenu snapshot={store.snapshot()} filter={filter} onFilter={setFilter} onClear={close} /> }}
        onShortcuts={() => setShortcuts(true)}
        status={sync.status}
        mode={mode}
        onMode={setMode}
        panel={{
          shown: panelShown,
          toggle: () => {
            if (panelShown) prefs.set({ panel: false });
            else {
              prefs.set({ panel: true });
              if (actions.selection.size === 0 && actions.selectedEdge === null) actions.showMapSettings();
            }
          },
        }}
      />
      {mode === 'outline' && <OutlineView actions={actions} title={title} editable={!readOnly} />}
      {mode === 'canvas' && (
      <MapCanvas
        actions={actions}
        scene={scene}
        editable={!readOnly}
        target={blockId}
        living={prefs.get().animation && !reduced}
        texture={prefs.get().texture}
        search={searching ? { matches: matchSet, current: currentMatch } : null}
        undimmed={undimmedIds}
        commands={{
          zoomBy: (factor) => scene.zoomAt(centre(), factor, { animate: true }),
          zoomTo: (z) => scene.zoomAt(centre(), z / scene.viewport.zoom, { animate: true }),
          fit: (ids, maxZoom) => scene.fit(ids, { maxZoom, animate: true }),
          openSearch: () => setSearch((open) => open ?? { query: '', index: -1 }),
          closeSearch: () => {
            if (!search) return false;
            setSearch(null);
            return true;
          },
          openShortcuts: () => setShortcuts(true),
          confirmDelete,
        }}
      />
      )}
      {/* Made again for each canvas theme, so it draws in that theme's colours. */}
      {mode === 'canvas' && prefs.get().minimap && store.snapshot().nodes.size > 1 && <MapMinimap key={canvasTheme} scene={scene} />}
      <MapPanel services={panelServices} />
      {search && (
        <MapSearchBar
          query={search.query}
          onQuery={(query) => setSearch({ query, index: -1 })}
          current={Math.max(0, matches.indexOf(currentMatch ?? ''))}
          count={matches.length}
          onStep={stepSearch}
          onClose={() => {
            setSearch(null);
            focusCanvas();
          }}
        />
      )}
      {shortcuts && (
        <Dialog title="Neural map shortcuts" onClose={() => setShortcuts(false)}>
          <ShortcutRows />
          <div className="dialog-actions">
            <button type="button" className="button primary" onClick={() => setShortcuts(false)}>
              Done
            </button>
          </div>
        </Dialog>
      )}
      {!readOnly && store.snapshot().nodes.size <= 1 && (
        <p className="nm-hint">
          Select the idea and press <kbd>Tab</kbd> to grow a branch · double-click empty space for a new idea · drag the gold dot to link
        </p>
      )}
      <input
        ref={fileInput}
        type="file"
        accept=".json,application/json"
        hidden
        onChange={(e) => {
          const file = e.target.files?.[0];
          e.target.value = '';
          if (file) void onImport(file);
        }}
      />
      {confirm && (
        <DeleteDialog
          confirm={confirm}
          onDone={(mode) => {
            confirm.resolve(mode);
            setConfirm(null);
            focusCanvas();
          }}
        />
      )}
    </div>
  );
}
