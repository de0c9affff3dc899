import { describe, expect, it } from 'vitest';
import { COLOR_NAMES, PALETTE, isColorName, paletteCss, parseBlockColor } from './palette';

describe('palette', () => {
  it('has the ten colours in menu order with their display names, and no teal', () => {
    expect(PALETTE.map((c) => c.name)).toEqual([...COLOR_NAMES]);
    expect(PALETTE.map((c) => c.label)).toEqual(['Default', 'Gray', 'Brown', 'Orange', 'Yellow', 'Green', 'Blue', 'Purple', 'Pink', 'Red']);
    expect(isColorName('teal')).toBe(false);
    expect(PALETTE.find((c) => c.name === 'purple')).toMatchObject({
      text: { light: '#9065b0', dark: '#9d68d3' },
      background: { light: 'rgba(244, 240, 247, .8)', dark: '#3c2d49' },
    });
  });

  it.each([
    ['red', 'red'],
    ['gray_background', 'gray_background'],
    ['teal', null],
    ['teal_background', null],
    ['default', null],
    ['red_backgroundx', null],
    [42, null],
  ])('block colour %j reads as %j', (value, expected) => {
    expect(parseBlockColor(value)).toBe(expected);
  });

  it('defines both themes and draws an uncoloured callout on gray', () => {
    const css = paletteCss();
    expect(css).toContain(':root{--color-gray:#787774;--bg-gray:#f1f1ef;');
    expect(css).toContain(":root[data-theme='dark']{--color-gray:#9b9b9b;--bg-gray:#2f2f2f;");
    expect(css).toContain('[data-blockcolor="red_background"]{background:var(--bg-red);border-radius:4px}');
    expect(css).toContain('.callout:not([data-blockcolor]){background:var(--bg-gray)');
  });
});
