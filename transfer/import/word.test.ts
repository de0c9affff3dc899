// @vitest-environment jsdom
import { strToU8 } from 'fflate';
import { expect, it, vi } from 'vitest';
import { fragmentToBlocks } from '../../core/blocks';
import { AppController } from '../../core/app';
import { memoryPersistence, testServices } from '../../tests/helpers';
import { importSummary, runImport, type ImportFile } from './index';
import { PICTURE, wordDocument } from './wordFixture';

const file = (name: string, bytes: Uint8Array): ImportFile => ({ name, path: name, size: bytes.length, bytes: async () => bytes });

it('makes a page of each Word document, its pictures stored as files and the converter’s notes kept', async () => {
  const app = await AppController.open(testServices(), memoryPersistence());
  const store = vi.spyOn(app.files, 'storeBytes');
  const stats = await runImport(app, [file('Report Q1.docx', wordDocument())], 'docx', null);
  expect(importSummary(stats)).toBe('Imported 1 page and 1 file.');
  const page = app.store.getPage(stats.rootIds[0] as string);
  expect(page?.title).toBe('Report Q1');
  const blocks = await app.registry.with(`page:${page?.id}`, (doc) => fragmentToBlocks(doc.getXmlFragment('content')));
  expect(blocks).toMatchObject([
    { type: 'paragraph', content: [{ text: 'Quarterly notes' }] },
    { type: 'paragraph', content: [{ text: 'Sales were ' }, { text: 'up', marks: [{ type: 'bold' }] }] },
    { type: 'media', attrs: { kind: 'image', name: 'A chart', caption: 'A chart', src: expect.stringMatching(/^local:/) } },
  ]);
  expect(store.mock.calls.map(([bytes, name, type]) => [(bytes as Uint8Array).length, name, type])).toEqual([[PICTURE.length, 'image.png', 'image/png']]);
  expect(stats.warnings).toEqual([
    'Report Q1.docx: Paragraph style with ID Fancy was referenced but not defined in the document',
    "Report Q1.docx: Unrecognised paragraph style: 'null' (Style ID: Fancy)",
  ]);

  await expect(runImport(app, [file('broken.docx', strToU8('nope'))], 'docx', null)).rejects.toThrow("broken.docx isn't a valid Word document.");
});
