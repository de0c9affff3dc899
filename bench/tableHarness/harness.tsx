import { createRoot, type Root } from 'react-dom/client';
import '../../assets/fonts.css';
import '../../assets/base.css';
import '../../assets/shell.css';
import { ToastStore } from '../../core/services';
import { SettingsStore } from '../../core/settings';
import { DatabaseServicesContext, type DatabaseServices } from '../../databases/frame';
import { queryView } from '../../databases/query';
import { openStore } from '../../databases/store/testing';
import { TableView } from '../../databases/table';
import { memorySettingsStorage } from '../../tests/helpers';
import { PlainList } from './PlainList';

// ?rows=<count>&theme=light|dark. The page builds a database of that many rows, then the bench
// mounts the table, grouped table or plain list through the globals below and measures them.
const params = new URLSearchParams(location.search);
const ROWS = Number(params.get('rows') ?? 100_000);
document.documentElement.dataset.theme = params.get('theme') === 'dark' ? 'dark' : 'light';
const scroller = document.getElementById('scroller') as HTMLElement;
Object.assign(scroller.style, { height: '760px', overflow: 'auto' });

const { store } = openStore();
const db = store.create({ parentId: null, inline: false, name: 'Big', blankRows: 0 });
const viewId = db.views[0]!.id;
const add = (type: Parameters<typeof store.addProperty>[1]['type'], name: string) => store.addProperty(db.id, { type, name, viewId });
const stage = add('select', 'Stage');
const points = add('number', 'Points');
const done = add('checkbox', 'Done');
const note = add('text', 'Note');
const due = add('date', 'Due');
const stages = Array.from({ length: 12 }, (_, i) => store.addOption(db.id, stage.id, `Stage ${i + 1}`));
const started = performance.now();
for (let i = 0; i < ROWS; i++) {
  store.addRow(db.id, {
    silent: true,
    title: `Row ${i}`,
    values: {
      [stage.id]: stages[i % 12]!.id,
      [points.id]: (i * 37) % 1000,
      [done.id]: i % 3 === 0,
      [note.id]: `Note for row ${i}`,
      [due.id]: { start: `2026-03-${String(1 + (i % 28)).padStart(2, '0')}` },
    },
  });
}

type Mode = 'table' | 'grouped' | 'list';

const services: DatabaseServices = {
  dbs: store,
  toasts: new ToastStore(),
  settings: new SettingsStore(memorySettingsStorage()),
  files: { uploadFile: async () => ({}), resolveFile: async () => null, hold: () => () => {} } as never,
  openPage: () => {},
  page: (id) => store.workspace.getPage(id),
  pageLink: (id) => `${location.origin}/#/page/${id}`,
  locale: () => 'en-US',
  weekStart: () => 0,
};

let root: Root | null = null;

function afterPaint(): Promise<number> {
  return new Promise((resolve) =>
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve(performance.now());
      channel.port2.postMessage(null);
    }),
  );
}

interface Globals {
  __built?: { rows: number; ms: number };
  __mount?: (mode: Mode) => Promise<{ queryMs: number; firstRowsMs: number; drawn: number }>;
  __unmount?: () => void;
  __loadAll?: () => Promise<{ presses: number; ms: number }>;
  __scroll?: (frames: number, step: number) => Promise<{ intervals: number[]; work: number[] }>;
}
const globals = window as unknown as Globals;
globals.__built = { rows: store.rows(db.id).length, ms: performance.now() - started };

globals.__mount = async (mode) => {
  scroller.scrollTop = 0;
  store.updateView(db.id, viewId, { groupBy: mode === 'grouped' ? { propertyId: stage.id, hidden: [], order: [] } : null });
  const database = store.database(db.id)!;
  const view = store.view(db.id, viewId)!;
  const queryStart = performance.now();
  const computer = store.computer();
  const result = queryView(database, view, store.rows(db.id), computer);
  const start = performance.now();
  root = createRoot(document.getElementById('root') as HTMLElement);
  root.render(
    mode === 'list' ? (
      <PlainList rows={result.rows} columns={database.properties} computer={computer} scroller={scroller} />
    ) : (
      <DatabaseServicesContext.Provider value={services}>
        <TableView
          store={store}
          database={database}
          view={view}
          result={result}
          computer={computer}
          editable
          manualOrder
          titleToEdit={null}
          onTitleEditStarted={() => {}}
          openRow={() => {}}
          newRow={() => ''}
          onFilter={() => {}}
        />
      </DatabaseServicesContext.Provider>
    ),
  );
  const painted = await afterPaint();
  const drawn = document.querySelectorAll(mode === 'list' ? '#root > div > div' : '.db-table-row').length;
  return { queryMs: start - queryStart, firstRowsMs: painted - start, drawn };
};

// An ungrouped table draws 50 rows, then 100 more per "Load more": pressed until every row is there.
globals.__loadAll = async () => {
  const start = performance.now();
  let presses = 0;
  for (let b = document.querySelector<HTMLButtonElement>('.db-load-more'); b; b = document.querySelector('.db-load-more')) {
    b.click();
    presses += 1;
    // The press is drawn after the event, so wait for that before looking for the button again.
    await new Promise((resolve) => setTimeout(resolve, 0));
  }
  await afterPaint();
  return { presses, ms: performance.now() - start };
};

globals.__unmount = () => {
  root?.unmount();
  root = null;
};

globals.__scroll = async (frames, step) => {
  const intervals: number[] = [];
  const work: number[] = [];
  let last = await afterPaint();
  for (let i = 0; i < frames; i++) {
    const at = performance.now();
    scroller.scrollTop += step;
    const painted = await afterPaint();
    work.push(painted - at);
    intervals.push(painted - last);
    last = painted;
  }
  return { intervals, work };
};
