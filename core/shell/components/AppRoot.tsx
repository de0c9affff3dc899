import { useEffect, useRef } from 'react';
import { useApp } from '../../app/components/AppContext';
import { navigateFirst, rememberPlace, startHash } from '../../app/startPage';
import { launchMap } from '../../app/launchMap';
import { settings, updateSettings } from '../../settings';
import { useSettings } from '../../settings/components/useSettings';
import { navigate, pageRoute } from '../../routes';
import { useRoute } from '../../routes/components/useRoute';
import { duplicatePublished } from '../../../sync';
import { Sidebar } from '../../sidebar/components/Sidebar';
import { errorMessage, installGlobalShortcuts, openDialog, toast, viewTitle } from '..';
import { TopBar } from './TopBar';
import { HomeView } from './HomeView';
import { PageRoute } from './PageRoute';
import { InboxView } from './InboxView';
import { MapsHome } from './MapsHome';
import { DialogHost } from './DialogHost';
import { Toasts } from './Toasts';
import { DIALOG_VIEWS } from './dialogViews';
import { ExportDialog } from '../../../transfer/components/ExportDialog';
import { DataDialog } from '../../../files/components/DataDialog';

DIALOG_VIEWS.export = ExportDialog;
DIALOG_VIEWS.settings = DataDialog;

/** The application root: layout, route side effects, global shortcuts and the background work. */
export function AppRoot({ introPlays }: { introPlays: boolean }) {
  const app = useApp();
  const prefs = useSettings();
  const route = useRoute();
  const navigated = useRef(false);

  useEffect(() => {
    // The start page is decided and navigated to once per display of the root.
    if (navigated.current) return;
    navigated.current = true;
    void navigateFirst({
      location: window.location,
      introPlays,
      target: startHash(settings(), app.store),
      launchMap: () => launchMap(app),
    });
  }, [app, introPlays]);

  useEffect(() => {
    const stopReminders = app.startReminders();
    const stopBackground = app.startBackground();
    const stopShortcuts = installGlobalShortcuts(window, app);
    return () => {
      stopReminders();
      stopBackground();
      stopShortcuts();
    };
  }, [app]);

  useEffect(() => {
    const patch = rememberPlace(route, settings(), app.store);
    if (patch) updateSettings(patch);
    switch (route.name) {
      case 'invite':
        openDialog({ kind: 'invite', token: route.token });
        navigate('#/home');
        break;
      case 'duplicate':
        navigate('#/home');
        duplicatePublished(app, route.slug).then(
          (id) => {
            navigate(pageRoute(id));
            toast('Duplicated into your workspace');
          },
          (error: unknown) => toast(errorMessage(error, "Couldn't duplicate the page")),
        );
        break;
      case 'home':
      case 'inbox':
      case 'maps':
        document.title = `${viewTitle(route.name)} – Kelpmill`;
        break;
      case 'page':
        // The page view names the window after the page.
        break;
    }
  }, [app, route]);

  return (
    <div className={prefs.sidebarCollapsed ? 'app sidebar-collapsed' : 'app'}>
      {!prefs.sidebarCollapsed && <Sidebar />}
      <div className="main">
        <TopBar route={route} />
        <div className="scroller" id="scroller">
          {route.name === 'page' ? (
            <PageRoute key={route.id} pageId={route.id} blockId={route.block} />
          ) : route.name === 'inbox' ? (
            <InboxView />
          ) : route.name === 'maps' ? (
            <MapsHome />
          ) : (
            <HomeView />
          )}
        </div>
      </div>
      <DialogHost />
      <Toasts />
    </div>
  );
}
