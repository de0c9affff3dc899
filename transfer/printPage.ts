import { absoluteLink } from '../core/routes';
import { appExportSources, type ExportWorkspace } from './appSources';
import { everyBlock, loadSynced } from './exportPages';
import { htmlPage } from './html';

/** How long the print frame stays after the print dialog opened, in milliseconds. */
export const PRINT_FRAME_MS = 60_000;

/**
 * Prints one page through the browser's print dialog (where "Save as PDF" lives): the page
 * alone as an HTML document in an invisible frame, its links pointing into the app and its
 * files shown from this device.
 */
export async function printPage(app: ExportWorkspace, pageId: string): Promise<void> {
  const sources = appExportSources(app);
  const page = sources.page(pageId);
  if (!page) throw new Error('Page not found');
  const blocks = page.databaseId ? [] : await sources.loadBlocks(pageId);
  const synced = await loadSynced(sources, [blocks]);
  const resolved = new Map<string, string>();
  for (const block of everyBlock([blocks, ...synced.values()])) {
    const src = block.type === 'media' ? block.attrs?.src : null;
    if (typeof src !== 'string' || !src.startsWith('local:') || resolved.has(src)) continue;
    resolved.set(src, await app.files.resolveFile(src).catch(() => src));
  }
  const html = htmlPage({ title: page.title, icon: page.icon }, blocks, {
    pageLink: (id) => {
      const target = sources.page(id);
      return target ? { title: target.title || 'Untitled', href: absoluteLink(window.location, id) } : null;
    },
    fileUrl: (src) => resolved.get(src) ?? src,
    database: (databaseId, viewSet) => {
      const table = sources.databaseTable(databaseId, viewSet);
      return table ? { name: table.name, rows: table.rows } : null;
    },
    synced: (id) => synced.get(id) ?? [],
  });
  const frame = document.createElement('iframe');
  frame.setAttribute('aria-hidden', 'true');
  frame.style.cssText = 'position:fixed;width:0;height:0;border:0;right:0;bottom:0';
  const loaded = new Promise<void>((resolve) => frame.addEventListener('load', () => resolve(), { once: true }));
  frame.srcdoc = html;
  document.body.append(frame);
  await loaded;
  const doc = frame.contentDocument;
  const images = doc ? [...doc.images] : [];
  await Promise.all(
    images.map((image) =>
      image.complete ? undefined : new Promise<void>((resolve) => {
        image.addEventListener('load', () => resolve(), { once: true });
        image.addEventListener('error', () => resolve(), { once: true });
      }),
    ),
  );
  frame.contentWindow?.print();
  setTimeout(() => frame.remove(), PRINT_FRAME_MS);
}
