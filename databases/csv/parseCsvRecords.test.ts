import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { parseCsvRecords } from './index';

const spectrum = dirname(createRequire(import.meta.url).resolve('csv-spectrum'));
// location_coordinates is left out: its JSON does not match its own CSV (another phone number).
const vectors = readdirSync(join(spectrum, 'csvs'))
  .map((f) => f.replace(/\.csv$/, ''))
  .filter((name) => name !== 'location_coordinates');

describe('parseCsvRecords', () => {
  it.each(vectors)('reads the csv-spectrum vector %s', (name) => {
    const csv = readFileSync(join(spectrum, 'csvs', `${name}.csv`), 'utf8');
    const expected = JSON.parse(readFileSync(join(spectrum, 'json', `${name}.json`), 'utf8')) as Record<string, string>[];
    const [header = [], ...rows] = parseCsvRecords(csv);
    expect(rows.map((r) => Object.fromEntries(header.map((h, i) => [h, r[i]])))).toEqual(expected);
  });

  it.each<[string, string, string[][]]>([
    ['LF', 'a,b\n1,2\n', [['a', 'b'], ['1', '2']]],
    ['CR LF', 'a,b\r\n1,2\r\n', [['a', 'b'], ['1', '2']]],
    ['lone CR', 'a,b\r1,2', [['a', 'b'], ['1', '2']]],
    ['LF CR is two breaks', 'a\n\rb', [['a'], ['b']]],
    ['byte-order mark', '\ufeffa,b\n1,2', [['a', 'b'], ['1', '2']]],
    ['blank records dropped', 'a\n\n , \n\r\n"",""\nb\n\n', [['a'], ['b']]],
    ['quote in the middle of a field', 'a"b,c"d"\n', [['a"b', 'c"d"']]],
    ['text after a closing quote', '"a"b,"c" d\n', [['ab', 'c d']]],
    ['doubled quote and line break inside quotes', '"say ""hi""\r\nthere",x', [['say "hi"\r\nthere', 'x']]],
    ['unclosed quote runs to the end', 'a,"b\nc', [['a', 'b\nc']]],
    ['empty fields kept', ',a,\n', [['', 'a', '']]],
    ['last record without a break', 'a,b\n1,', [['a', 'b'], ['1', '']]],
    ['quoted empty last field', 'a,""', [['a', '']]],
    ['empty text', '', []],
  ])('%s', (_name, text, records) => {
    expect(parseCsvRecords(text)).toEqual(records);
  });
});
