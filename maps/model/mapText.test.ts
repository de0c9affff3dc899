import { describe, expect, it } from 'vitest';
import { mapFrom } from '../testing/mapFixtures';
import { mapFingerprint, mapToLines } from './mapOutline';
import { exportMarkdown, linkedPages, plainTextOf, referencesTo } from './mapText';

describe('map text', () => {
  it('writes the Markdown outline with escapes, tags and links', () => {
    const { store, id } = mapFrom('Plan *now*\n  Risks\n    Cost\n  Team');
    store.updateNode(id('Risks'), { category: 'a_b', tags: ['two words', 'x'], description: '  first\nsecond  ', icon: '⚠️' });
    store.addEdge(id('Cost'), id('Team'), { label: 'owner' });
    store.addEdge(id('Team'), id('Risks'), { directed: true });
    expect(exportMarkdown(store, '')).toBe(
      [
        '# Untitled map',
        '',
        '- **Plan \\*now\\***',
        '  - ⚠️ Risks _(a\\_b)_ #two-words #x',
        '    first',
        '    second',
        '    - Cost',
        '      - Linked to: Team (owner)',
        '  - Team',
        '    - Linked to: Cost (owner)',
        '    - Linked to: Risks',
        '',
      ].join('\n'),
    );
  });

  it('gives search text, page links and references', () => {
    const { store, id } = mapFrom('A\n  B\n    C');
    store.updateNode(id('C'), { linkedPageIds: ['p2', 'p1'], tags: ['t1', 't2'], category: 'cat', title: '' });
    store.updateNode(id('B'), { linkedPageIds: ['p1'] });
    expect(plainTextOf(store)).toBe('A\nB\nt1 t2 cat');
    expect(linkedPages(store)).toEqual(['p1', 'p2']);
    expect(referencesTo(store.doc, 'p1')).toEqual([
      { nodeId: id('B'), path: ['A', 'B'] },
      { nodeId: id('C'), path: ['A', 'B', 'Untitled'] },
    ]);
  });

  it('lists a version as lines and fingerprints it without time stamps or the viewport', () => {
    const { store, id } = mapFrom('A\n  B');
    store.updateNode(id('B'), { description: 'one\n  two' });
    store.addEdge(id('A'), id('B'), { label: 'l' });
    expect(mapToLines(store.doc)).toEqual([
      { type: 'heading', text: 'A' },
      { type: 'paragraph', text: '    ↔ B (l)' },
      { type: 'paragraph', text: '    B' },
      { type: 'paragraph', text: '        one two' },
      { type: 'paragraph', text: '        ↔ A (l)' },
    ]);
    const before = mapFingerprint(store.doc);
    store.setViewport({ x: 3, y: 4, zoom: 2 });
    store.doc.transact(() => (store.nodes.get(id('B')) as import('yjs').Map<unknown>).set('updatedAt', 99));
    expect(mapFingerprint(store.doc)).toBe(before);
    store.updateNode(id('B'), { title: 'B2' });
    expect(mapFingerprint(store.doc)).not.toBe(before);
  });
});
