import { lazy, Suspense, useEffect, useState } from 'react';
import { startUp } from '../../app/startUp';
import { loadMaps } from '../loadMaps';
import { loadIntro } from '../../app/intro';
import type { AppController } from '../../app/AppController';
import { AppContext } from '../../app/components/AppContext';
import { ServicesContext } from '../../services';
import { AppRoot } from './AppRoot';
import { BootError } from './BootError';
import { UnreadableWorkspace } from './UnreadableWorkspace';

type Screen =
  | { readonly phase: 'opening' }
  | { readonly phase: 'failed'; readonly error: unknown }
  | { readonly phase: 'unreadable'; readonly app: AppController }
  | { readonly phase: 'ready'; readonly app: AppController };

const Intro = loadIntro ? lazy(() => loadIntro!().then((module) => ({ default: module.Intro }))) : null;

/** The top-level screen: opening, the boot error, or the application root, with the intro above. */
export function App() {
  const [launch] = useState(() => startUp(loadMaps));
  const [screen, setScreen] = useState<Screen>({ phase: 'opening' });
  const [introShown, setIntroShown] = useState(launch.introPlays);

  useEffect(() => {
    let live = true;
    launch.controller.then(
      (app) => live && setScreen({ phase: app.unreadable ? 'unreadable' : 'ready', app }),
      (error: unknown) => live && setScreen({ phase: 'failed', error }),
    );
    return () => {
      live = false;
    };
  }, [launch]);

  useEffect(() => {
    // Tests and the desktop shell wait for this mark before they look at the screen.
    if (screen.phase !== 'opening') document.documentElement.dataset.ready = 'true';
  }, [screen.phase]);

  return (
    <ServicesContext.Provider value={launch.services}>
      {screen.phase === 'opening' && <main className="boot" aria-busy="true" />}
      {screen.phase === 'failed' && <BootError error={screen.error} />}
      {screen.phase === 'unreadable' && (
        <UnreadableWorkspace app={screen.app} onResolved={() => setScreen({ phase: 'ready', app: screen.app })} />
      )}
      {screen.phase === 'ready' && (
        <AppContext.Provider value={screen.app}>
          <AppRoot introPlays={launch.introPlays} />
        </AppContext.Provider>
      )}
      {introShown && Intro && (
        <Suspense fallback={<div className="intro-cover" />}>
          <Intro onDone={() => setIntroShown(false)} />
        </Suspense>
      )}
    </ServicesContext.Provider>
  );
}
