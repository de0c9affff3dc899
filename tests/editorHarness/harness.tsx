import { useEffect, useState } from 'react';
import { createRoot } from 'react-dom/client';
import '../../assets/fonts.css';
import '../../assets/base.css';
import type { Editor } from '@tiptap/core';
import { DOMParser as SchemaParser, type Fragment } from '@tiptap/pm/model';
import { marked } from 'marked';
import type { EditorView } from '@tiptap/pm/view';
import { BlockEditor } from '../../editor';
import { markdownToFragment } from '../../editor/paste/markdownNodes';
import { loadPasteConverters } from '../../editor/paste/convertersLoader';
import { markdownToDom } from '../../editor/paste/markdownToHtml';
import { withFreshIds } from '../../editor/schema/blockIds';
import { DocRegistry, LocalPersistence, type DocHandle } from '../../core/storage';
import { appendBlocks } from '../../core/blocks';
import { SAMPLE_BLOCKS, longPage, mediaPage, nestedList } from './sampleBlocks';
import { BareEditor } from './BareEditor';
import { benchPictures } from './benchPictures';
import { harnessHost, type HarnessRecord } from './harnessHost';

// ?page=<id>&theme=light|dark&fill=sample|media|nest<depth>|<count>&readonly&host&bare
const params = new URLSearchParams(location.search);
const fill = params.get('fill');
const PICTURES = 20;
// Drawn before the clock starts: a real page's pictures are files already stored on the device.
const pictures = fill === 'media' ? benchPictures(PICTURES) : new Map<string, string>();
const pageName = `page:${params.get('page') ?? 'harness'}`;
document.documentElement.dataset.theme = params.get('theme') === 'dark' ? 'dark' : 'light';

const registry = new DocRegistry(new LocalPersistence('workspace'));
const started = performance.now();
const handle: DocHandle = registry.acquire(pageName);

interface HarnessGlobals {
  __openedMs?: number;
  __flush?: () => Promise<void>;
  // The commands that will come from the slash menu and shortcuts, for the Chromium checks.
  __editor?: Editor | null;
  /** The ProseMirror view, the block editor's or the bare one's. */
  __view?: EditorView;
  __host?: HarnessRecord;
  /** The floor of a Markdown paste, in ms: marked's conversion and the schema's own reading of its HTML. */
  __pasteBaseline?: (markdown: string) => number;
  /** A paste's Markdown read straight from marked's tokens and through its HTML, as JSON with the block ids' values left out. */
  __pasteReadings?: (markdown: string) => { direct: string; throughHtml: string };
  /** Settles once the paste's converters have loaded, as they have a moment after the editor appears. */
  __pasteReady?: () => Promise<unknown>;
}
const globals = window as unknown as HarnessGlobals;
globals.__host = { notices: [], opened: [], moved: [] };
const host = params.has('host') ? harnessHost(params.get('page') ?? 'harness', globals.__host, pictures) : null;
globals.__flush = () => registry.flushAll();
globals.__pasteBaseline = (markdown) => {
  const schema = globals.__editor?.schema;
  if (!schema) throw new Error('The editor is not open yet');
  const start = performance.now();
  const html = marked.parse(markdown, { gfm: true, breaks: false, async: false });
  const body = new DOMParser().parseFromString(html, 'text/html').body;
  SchemaParser.fromSchema(schema).parse(body);
  return performance.now() - start;
};

/** A fragment's JSON with the value of every block id left out (each reading gives fresh ones). */
function withoutIds(fragment: Fragment): string {
  return JSON.stringify(fragment.toJSON(), (key, value: unknown) => (key === 'id' && typeof value === 'string' ? 'given' : value));
}

globals.__pasteReady = () => loadPasteConverters();
globals.__pasteReadings = (markdown) => {
  const schema = globals.__editor?.schema;
  if (!schema) throw new Error('The editor is not open yet');
  return { direct: withoutIds(markdownToFragment(schema, markdown)), throughHtml: withoutIds(withFreshIds(SchemaParser.fromSchema(schema).parse(markdownToDom(markdown)).content)) };
};

function fillBlocks(kind: string) {
  if (kind === 'sample') return SAMPLE_BLOCKS;
  if (kind === 'media') return mediaPage(50, PICTURES);
  if (kind.startsWith('nest')) return [nestedList(Number(kind.slice(4)))];
  return longPage(Number(kind));
}

const onEditor = (editor: Editor | null) => {
  globals.__editor = editor;
  if (editor) globals.__view = editor.view;
};
const onBareView = (view: EditorView) => (globals.__view = view);

function Harness() {
  const [ready, setReady] = useState(false);
  useEffect(() => {
    void handle.ready.then((doc) => {
      const fragment = doc.getXmlFragment('content');
      if (fragment.length === 0 && fill) {
        appendBlocks(fragment, fillBlocks(fill));
      }
      setReady(true);
    });
  }, []);
  useEffect(() => {
    if (!ready) return;
    requestAnimationFrame(() => {
      globals.__openedMs = performance.now() - started;
      document.documentElement.dataset.ready = 'true';
    });
  }, [ready]);
  if (!ready) return <div className="page-loading" aria-busy="true" />;
  return (
    <main style={{ maxWidth: 720, margin: '0 auto', padding: '48px 24px' }}>
      {params.has('bare') ? (
        <BareEditor doc={handle.doc} onView={onBareView} />
      ) : (
        <BlockEditor doc={handle.doc} host={host} editable={!params.has('readonly')} onEditor={onEditor} />
      )}
    </main>
  );
}

createRoot(document.getElementById('root')!).render(<Harness />);
