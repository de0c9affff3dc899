import { expect, it } from 'vitest';
import { dropSide } from './rowDrag';

it('splits an item at its middle', () => {
  expect([dropSide(109, { top: 100, height: 20 }), dropSide(110, { top: 100, height: 20 })]).toEqual(['before', 'after']);
});
