import { useEffect, useRef } from 'react';
import { useApp } from '../../app/components/AppContext';
import { rememberPlace } from '../../app/startPage';
import { goToStartPage } from '../../app/firstNavigation';
import { navigate, pageRoute } from '../../routes';
import { useRoute } from '../../routes/components/useRoute';
import { duplicatePublished } from '../../../sync';
import { Sidebar } from '../../sidebar/components/Sidebar';
import { errorMessage } from '../../app';
import { installGlobalShortcuts, viewTitle } from '..';
import { useServices, useSettings } from '../../services';
import { TopBar } from './TopBar';
import { HomeView } from './HomeView';
import { PageRoute } from './PageRoute';
import { InboxView } from './InboxView';
import { MapsHome } from './MapsHome';
import { DialogHost } from './DialogHost';
import { Toasts } from './Toasts';


/** The application root: layout, route side effects, global shortcuts and the background work. */
export function AppRoot({ introPlays }: { introPlays: boolean }) {
  const app = useApp();
  const services = useServices();
  const { settings, dialogs, toasts } = services;
  const prefs = useSettings();
  const route = useRoute();
  const navigated = useRef(false);

  useEffect(() => {
    // The start page is decided and navigated to once per display of the root; after an open
    // workspace, start-up has done it already, and this finds the address set.
    if (navigated.current) return;
    navigated.current = true;
    void goToStartPage(app.store, settings, introPlays);
  }, [app, introPlays, settings]);

  useEffect(() => {
    const stopReminders = app.startReminders();
    const stopBackground = app.startBackground();
    const stopShortcuts = installGlobalShortcuts(window, app, services);
    return () => {
      stopReminders();
      stopBackground();
      stopShortcuts();
    };
  }, [app, services]);

  useEffect(() => {
    const patch = rememberPlace(route, settings.get(), app.store);
    if (patch) settings.update(patch);
    switch (route.name) {
      case 'invite':
        dialogs.open({ kind: 'invite', token: route.token });
        navigate('#/home');
        break;
      case 'duplicate':
        navigate('#/home');
        duplicatePublished(app.store, route.slug).then(
          (id) => {
            navigate(pageRoute(id));
            toasts.show('Duplicated into your workspace');
          },
          (error: unknown) => toasts.show(errorMessage(error, "Couldn't duplicate the page")),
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
  }, [app, route, settings, dialogs, toasts]);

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
