import { describe, expect, it } from 'vitest';
import { mapFrom } from '../testing/mapFixtures';
import { opensInWindow, pageChoices, storeAll, type PageChoice } from './ideaLinks';

const page = (id: string, kind: string | null = null): PageChoice => ({ id, title: id, icon: null, kind });

describe('pages offered for linking', () => {
  it('leaves out the notes page, pages already linked and maps, and lists at most eight', () => {
    const { store, id } = mapFrom('Root');
    store.updateNode(id('Root'), { pageId: 'notes', linkedPageIds: ['linked'] });
    const found = [page('notes'), page('linked'), page('map', 'neuralMap'), ...Array.from({ length: 10 }, (_, i) => page(`p${i}`))];
    expect(pageChoices(found, store.node(id('Root'))!).map((p) => p.id)).toEqual(['p0', 'p1', 'p2', 'p3', 'p4', 'p5', 'p6', 'p7']);
  });
});

describe('opening an attachment', () => {
  it.each([
    ['https://example.com/a.pdf', true],
    ['HTTP://example.com/a', true],
    ['blob:http://localhost/123', true],
    ['local:file0000', false],
    ['javascript:alert(1)', false],
    ['file:///etc/passwd', false],
  ])('%s opens in a window: %s', (url, expected) => {
    expect(opensInWindow(url)).toBe(expected);
  });
});

describe('attaching files', () => {
  const file = (name: string) => new File(['x'], name, { type: 'text/plain' });

  it('gives every stored file with its type, in the chosen order', async () => {
    const out = await storeAll([file('a.txt'), file('b.txt')], async (f) => ({ src: `local:${f.name}`, name: f.name, size: f.size }));
    expect(out).toEqual([
      { src: 'local:a.txt', name: 'a.txt', size: 1, type: 'text/plain' },
      { src: 'local:b.txt', name: 'b.txt', size: 1, type: 'text/plain' },
    ]);
  });

  it('fails as a whole when one file cannot be stored', async () => {
    const store = async (f: File) => {
      if (f.name === 'b.txt') throw new Error('Disk full');
      return { src: `local:${f.name}`, name: f.name, size: f.size };
    };
    await expect(storeAll([file('a.txt'), file('b.txt')], store)).rejects.toThrow('Disk full');
  });
});
