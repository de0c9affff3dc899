import type { DatabaseServices } from '../../databases/frame';
import type { DatabaseStore } from '../../databases/store';
import { absoluteLink, navigate, pageRoute } from '../routes';
import type { Services } from '../services';
import { localeSetting, weekStartDay } from '../settings';
import type { WorkspaceStore } from '../workspace';

/** What the database screens are given of the application. */
export function databaseServicesFor({ settings, toasts, files }: Services, store: WorkspaceStore, dbs: DatabaseStore): DatabaseServices {
  return {
    dbs,
    toasts,
    settings,
    files,
    page: (id) => store.getPage(id),
    openPage: (id) => navigate(pageRoute(id)),
    pageLink: (id) => absoluteLink(window.location, id),
    locale: () => localeSetting(settings.get()),
    weekStart: () => weekStartDay(settings.get(), typeof navigator === 'undefined' ? undefined : navigator.language),
  };
}
