import { afterEach, describe, expect, it } from 'vitest';
import { compareText, setCollationLocale } from './compare';
import { compareTextKeys, textSortKey } from './textOrder';

const sign = (n: number) => Math.sign(n);

function agrees(texts: readonly string[]): void {
  const keys = texts.map(textSortKey);
  for (let i = 0; i < texts.length; i++) {
    for (let j = 0; j < texts.length; j++) {
      const a = texts[i] as string;
      const b = texts[j] as string;
      expect(sign(compareTextKeys(keys[i]!, keys[j]!)), `${JSON.stringify(a)} vs ${JSON.stringify(b)}`).toBe(sign(compareText(a, b)));
    }
  }
}

const MIXED = [
  'apple', 'Apple', 'APPLE', 'apples', 'Äpfel', 'éclair', 'eclair', 'Eclair', 'Zebra', 'zebra', 'ábc', 'abc', 'Abc',
  'item 2', 'item 10', 'item 02', 'item 002b', 'Item 2', 'a1', 'a01', 'a 1', 'a-1', 'a_1', 'a.1', '10', '9', '009', '0',
  '', ' ', '  x', '!', '#tag', '$5', '(a)', '[a]', 'a~', 'a|', 'straße', 'strasse', 'Straße', 'Ωmega', 'ωmega', 'Москва',
  'москва', '東京', 'とうきょう', 'عربي', 'שלום', 'naïve', 'naive', 'coöp', 'coop', 'Ærø', 'aero', 'ﬁle', 'file', '😀 smile',
  'x'.repeat(3) + '9'.repeat(250), 'x'.repeat(3) + '9'.repeat(249), 'tab\there', 'line\nbreak', 'b'.repeat(20_000), 'b'.repeat(19_999) + 'a',
];

describe('text sort keys', () => {
  afterEach(() => setCollationLocale(undefined));

  it('order a table of mixed scripts, accents, cases and digit runs exactly as the collator', () => {
    expect(textSortKey('item 10').key).not.toBeNull();
    expect(textSortKey('éclair').key).toBeNull();
    agrees(MIXED);
  });

  it('order random ASCII texts exactly as the collator', () => {
    let seed = 5;
    const next = (n: number) => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed % n;
    };
    const alphabet = ' !"#$%&\'()*+,-./0123456789:;<=>?@ABCXYZ[\\]^_`abcxyz{|}~00aA9';
    const texts = Array.from({ length: 300 }, () =>
      Array.from({ length: next(8) }, () => alphabet[next(alphabet.length)]).join(''),
    );
    agrees(texts);
  });

  it.each([['cs'], ['da'], ['de']])('keeps the collator order under the %s locale', (locale) => {
    setCollationLocale(locale);
    expect(textSortKey('ch').key === null).toBe(locale !== 'de');
    agrees(['ch', 'ci', 'h', 'hz', 'aa', 'ab', 'z', 'Aa', 'item 9', 'item 10']);
  });
});
