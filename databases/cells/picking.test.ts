import { describe, expect, it } from 'vitest';
import type { PropertyRecord, RowRecord } from '../values';
import { fileFromLink, phoneHref, urlLabel, avatarLetter } from './cellText';
import { moveHighlight, optionEntries, pickOption } from './optionPicking';
import { personEntries } from './personPicking';
import { relationEntries, toggleLink } from './relationPicking';

const select = (type: PropertyRecord['type']): PropertyRecord => ({
  id: 'p1',
  name: 'Tags',
  type,
  order: 'a1',
  options: [
    { id: 'r', name: 'Red', color: 'red' },
    { id: 'g', name: 'Green ', color: 'green' },
  ],
});

describe('option editor', () => {
  it.each([
    ['red', ['r'], null],
    ['RE', ['r', 'g'], 're'.toUpperCase()],
    ['  green ', ['g'], null],
    ['blue', [], 'blue'],
    ['', ['r', 'g'], null],
  ])('query %j lists %j and offers to create %j', (query, ids, create) => {
    const entries = optionEntries(select('select'), query);
    expect(entries.options.map((o) => o.id)).toEqual(ids);
    expect(entries.create).toBe(create);
  });

  it('previews the colour a created option gets', () => {
    expect(optionEntries(select('select'), 'blue').createColor).toBe('orange');
  });

  it.each([
    ['multi_select', ['r'], 'g', ['r', 'g'], false],
    ['multi_select', ['r', 'g'], 'r', ['g'], false],
    ['multi_select', ['r'], 'r', null, false],
    ['select', 'r', 'g', 'g', true],
    ['select', 'r', 'r', null, true],
    ['status', null, 'r', 'r', true],
  ] as const)('%s over %j picking %s gives %j', (type, stored, id, value, close) => {
    expect(pickOption(select(type), stored, id)).toEqual({ value, close });
  });

  it.each([
    [0, -1, 3, 0],
    [2, 1, 3, 2],
    [1, 1, 3, 2],
    [0, 1, 0, -1],
  ])('highlight %i moved by %i in %i entries is %i', (index, step, count, expected) => {
    expect(moveHighlight(index, step, count)).toBe(expected);
  });
});

describe('relation editor', () => {
  const row = (id: string, title: string) => ({ id, title }) as RowRecord;
  const rows = [row('a', 'Alpha'), row('b', ''), row('c', 'Gamma'), row('d', 'alphabet')];

  it('lists linked rows first, in stored order, then unlinked ones in manual order', () => {
    const entries = relationEntries(['c', 'gone', 'a'], rows, '');
    expect(entries.linked.map((r) => r.id)).toEqual(['c', 'a']);
    expect(entries.unlinked.map((r) => r.id)).toEqual(['b', 'd']);
    expect(entries.create).toBeNull();
  });

  it('matches an empty title as Untitled and offers a new page for the query', () => {
    expect(relationEntries([], rows, 'untit').unlinked.map((r) => r.id)).toEqual(['b']);
    const entries = relationEntries(['a'], rows, ' ALPHA ');
    expect([entries.linked.map((r) => r.id), entries.unlinked.map((r) => r.id), entries.create]).toEqual([['a'], ['d'], 'ALPHA']);
  });

  it('offers at most 50 unlinked rows', () => {
    const many = Array.from({ length: 80 }, (_, i) => row(`r${i}`, `Row ${i}`));
    expect(relationEntries([], many, '').unlinked).toHaveLength(50);
  });

  it.each([
    [['a'], 'b', 'one', ['b'], true],
    [['a'], 'b', 'none', ['a', 'b'], false],
    [['a', 'b'], 'a', 'none', ['b'], false],
    [['a'], 'a', 'one', [], false],
  ] as const)('%j clicking %s with limit %s gives %j', (linked, id, limit, value, close) => {
    expect(toggleLink(linked, id, limit)).toEqual({ value, close });
  });
});

describe('cell texts', () => {
  it.each([
    ['https://example.com/a', 'example.com/a'],
    ['HTTP://x.org', 'x.org'],
    ['ftp://x.org', 'ftp://x.org'],
  ])('url %s shows as %s', (text, label) => expect(urlLabel(text)).toBe(label));

  it('keeps only digits and plus in phone links, and one upper-case letter in avatars', () => {
    expect(phoneHref('+1 (555) 010-99 ext')).toBe('tel:+155501099');
    expect([avatarLetter('  ada'), avatarLetter('   '), avatarLetter('élan')]).toEqual(['A', '?', 'É']);
  });

  it.each([
    ['example.com/files/My%20Report.pdf', { src: 'https://example.com/files/My%20Report.pdf', name: 'My Report.pdf', size: 0 }],
    ['https://example.com/', { src: 'https://example.com/', name: 'example.com', size: 0 }],
    ['https://example.com/bad%E0%A4', { src: 'https://example.com/bad%E0%A4', name: 'bad%E0%A4', size: 0 }],
    ['ftp://example.com/x', undefined],
    ['   ', undefined],
  ])('a pasted link %j adds %j', (text, expected) => {
    expect(fileFromLink(text)).toEqual(expected);
  });

  it('lists the acting person first, then the other stored people once', () => {
    const names: Record<string, string> = { me: 'Ada' };
    const list = personEntries('me', ['x', 'me', 'x'], (id) => (names[id] ? { id, name: names[id] } : undefined));
    expect(list).toEqual([{ id: 'me', name: 'Ada' }, { id: 'x', name: 'Unknown person' }]);
    expect(personEntries('me', [], () => undefined)[0]!.name).toBe('You');
  });
});
