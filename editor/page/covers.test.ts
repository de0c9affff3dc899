import { describe, expect, it } from 'vitest';
import { imageLink, parseCover, randomGradientCover, repositioned } from './covers';

describe('covers', () => {
  it.each([
    ['gradient:1', { kind: 'gradient', n: 1 }],
    ['gradient:8', { kind: 'gradient', n: 8 }],
    ['color:gray', { kind: 'color', color: 'gray' }],
    ['local:abc', { kind: 'image', src: 'local:abc' }],
    ['https://example.com/a.png', { kind: 'image', src: 'https://example.com/a.png' }],
    // Out of the built-in range or palette: left to the image path, which shows nothing for it.
    ['gradient:9', { kind: 'image', src: 'gradient:9' }],
    ['color:brown', { kind: 'image', src: 'color:brown' }],
    [null, null],
  ])('reads %j', (stored, cover) => {
    expect(parseCover(stored)).toEqual(cover);
  });

  it('adds one of the eight gradients', () => {
    expect([0, 0.5, 0.999999].map((r) => randomGradientCover(() => r))).toEqual(['gradient:1', 'gradient:5', 'gradient:8']);
  });

  it.each([
    ['  https://x.org/a.png ', 'https://x.org/a.png'],
    ['HTTPS://X.ORG/A', 'HTTPS://X.ORG/A'],
    ['http://x.org/a.png', null],
    ['https://', null],
    ['https://x.org/a b.png', null],
    ['ftp://x.org/a.png', null],
    ['x.org/a.png', null],
  ])('accepts %j as an image link: %j', (text, link) => {
    expect(imageLink(text)).toBe(link);
  });

  it.each([
    [50, 140, 200, 0],
    [50, 200, 200, 0],
    [50, -200, 200, 100],
    [50, -20, 200, 60],
    // Without a measured height the cover's largest height is used.
    [50, 28, 0, 40],
  ])('from %d %% a drag of %d px over %d px gives %d %%', (start, dy, height, position) => {
    expect(repositioned(start, dy, height)).toBe(position);
  });
});
