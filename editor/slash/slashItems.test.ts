import { describe, expect, it } from 'vitest';
import type { EditorHost } from '../../core/app';
import { BlockCatalogue } from './catalogue';
import { slashItems } from './slashItems';

const features = { databases: false, comments: false, mentions: false };
const withDatabases = { features: { ...features, databases: true }, databases: { layouts: ['table'] } } as unknown as EditorHost;
// The host has the services, but the switch keeps their items hidden.
const withoutDatabases = { features, databases: {} } as unknown as EditorHost;
const withMentions = { features: { ...features, mentions: true } } as unknown as EditorHost;
const labels = (query: string, host: EditorHost | null): string[] => slashItems(query, host).map((item) => item.label);

describe('the block catalogue', () => {
  it('has unique ids and the turn-into items in menu order', () => {
    expect(new Set(BlockCatalogue.map((item) => item.id)).size).toBe(BlockCatalogue.length);
    expect(BlockCatalogue).toHaveLength(57);
    expect(BlockCatalogue.filter((item) => item.turnInto).map((item) => item.label)).toEqual([
      'Text', 'To-do list', 'Heading 1', 'Heading 2', 'Heading 3', 'Bulleted list', 'Numbered list', 'Toggle list',
      'Quote', 'Callout', 'Code', 'Toggle heading 1', 'Toggle heading 2', 'Toggle heading 3',
    ]);
    expect(BlockCatalogue.filter((item) => item.turnInto).every((item) => item.turnInto === item.id)).toBe(true);
  });
});

describe('slashItems', () => {
  it('lists everything but database and per-service embed items for an empty query', () => {
    const items = slashItems('  ', withDatabases);
    expect(items.some((item) => item.group === 'Database' && !item.available)).toBe(false);
    expect(items.filter((item) => item.id.startsWith('embed-'))).toEqual([]);
    expect(items[0]?.label).toBe('Text');
    expect(items.at(-1)?.label).toBe('Inline equation');
  });

  it('ranks label starts, then label word starts, then fuzzy hits for "he"', () => {
    expect(labels('he', null).slice(0, 6)).toEqual([
      'Heading 1', 'Heading 2', 'Heading 3', 'Toggle heading 1', 'Toggle heading 2', 'Toggle heading 3',
    ]);
  });

  it.each([
    ['with databases', withDatabases, ['Table', 'Table view', 'Table of contents', 'Database – full page']],
    ['without databases', withoutDatabases, ['Table', 'Table of contents']],
    ['without a host', null, ['Table', 'Table of contents']],
  ])('ranks "table" %s', (_name, host, first) => {
    const result = labels('Table ', host);
    expect(result.slice(0, first.length)).toEqual(first);
    if (host !== withDatabases) expect(slashItems('db', host).filter((item) => item.id.startsWith('db-'))).toEqual([]);
  });

  it.each([
    ['with mentions', withMentions, ['Mention a page or person', 'Date or reminder']],
    ['without mentions', withoutDatabases, []],
    ['without a host', null, []],
  ])('offers the mention items only %s', (_name, host, expected) => {
    expect(slashItems('', host).filter((item) => item.group === 'Inline' && item.id !== 'inlineEquation').map((item) => item.label)).toEqual(expected);
    expect(slashItems('date', host).some((item) => item.id === 'date')).toBe(expected.length > 0);
  });

  it('puts the YouTube embed before the general embed for "youtube"', () => {
    expect(labels('youtube', null).slice(0, 2)).toEqual(['YouTube', 'Embed']);
  });

  it('finds nothing for a query that matches nothing', () => {
    expect(slashItems('qqqzzzxxx', withDatabases)).toEqual([]);
  });
});
