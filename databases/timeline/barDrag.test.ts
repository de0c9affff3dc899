import { describe, expect, it } from 'vitest';
import { barKey, draggedBar } from './barDrag';

describe('dragging a drawn bar', () => {
  const bar = { left: 400, width: 120 }; // three days at 40 px a day
  it.each([
    ['moves whole days', 'move', 61, { left: 480, width: 120 }],
    ['ignores less than half a day', 'move', 19, { left: 400, width: 120 }],
    ['moves the start earlier', 'start', -80, { left: 320, width: 200 }],
    ['stops the start a day before the end', 'start', 400, { left: 480, width: 40 }],
    ['stretches the end', 'end', 120, { left: 400, width: 240 }],
    ['keeps at least a day when the end passes the start', 'end', -400, { left: 400, width: 40 }],
  ] as const)('%s', (_, mode, pixels, expected) => {
    expect(draggedBar(bar, mode, pixels, 40)).toEqual(expected);
  });

  it.each([
    ['Enter', false, { open: true }],
    ['ArrowLeft', false, { mode: 'move', days: -1 }],
    ['ArrowRight', false, { mode: 'move', days: 1 }],
    ['ArrowRight', true, { mode: 'end', days: 1 }],
    ['ArrowLeft', true, { mode: 'end', days: -1 }],
    ['ArrowUp', false, null],
  ] as const)('reads %s (Shift %s)', (key, shift, expected) => {
    expect(barKey(key, shift)).toEqual(expected);
  });
});
