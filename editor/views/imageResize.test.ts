import { describe, expect, it } from 'vitest';
import { resizedWidth, type ImageEdge } from './imageResize';
import type { MediaAlign } from '../schema/mediaAlign';

describe('resizedWidth', () => {
  const CASES: [string, number, number, ImageEdge, MediaAlign | null, number, number][] = [
    ['the right handle follows the pointer', 400, -60, 'right', null, 700, 340],
    ['the left handle grows when moved outwards', 400, -60, 'left', 'right', 700, 460],
    ['a centred picture changes by twice the movement', 400, 30, 'right', 'center', 700, 460],
    ['never narrower than the smallest size', 400, -900, 'right', null, 700, 120],
    ['never wider than the room beside it', 400, 900, 'right', null, 700, 700],
    ['never wider than the largest size, however wide the page', 1000, 900, 'right', null, 5000, 1200],
    ['a room narrower than the smallest size still gives the smallest size', 400, 0, 'right', null, 60, 120],
    ['a fractional movement stores a whole number', 400, 10.4, 'right', null, 700, 410],
  ];
  it.each(CASES)('%s', (_name, start, dx, edge, align, room, expected) => {
    expect(resizedWidth(start, dx, edge, align, room)).toBe(expected);
  });
});
