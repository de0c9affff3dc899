import { describe, expect, it } from 'vitest';
import { dropSide, readRowDrag, ROW_DRAG_TYPE, writeRowDrag } from './rowDrag';

const carrying = (text: string) => ({ getData: (type: string) => (type === ROW_DRAG_TYPE ? text : '') });

describe('row drags', () => {
  it('carries the payload, the page link and the move effect', () => {
    const data = new Map<string, string>();
    const transfer = { types: [], getData: (t: string) => data.get(t) ?? '', setData: (t: string, v: string) => void data.set(t, v), effectAllowed: 'all' };
    writeRowDrag(transfer, { rowId: 'r1', fromGroup: 'g' }, 'app://x/#/page/r1');
    expect(readRowDrag(transfer)).toEqual({ rowId: 'r1', fromGroup: 'g' });
    expect(data.get('text/plain')).toBe('app://x/#/page/r1');
    expect(transfer.effectAllowed).toBe('move');
  });

  it.each([
    ['nothing', ''],
    ['not JSON', '{rowId'],
    ['a list', '["r1"]'],
    ['no row id', '{"fromGroup":"g"}'],
    ['an empty row id', '{"rowId":""}'],
    ['a numeric group', '{"rowId":"r1","fromGroup":3}'],
  ])('refuses a drop carrying %s', (_, text) => {
    expect(readRowDrag(carrying(text))).toBeNull();
  });

  it('reads a null group as none', () => {
    expect(readRowDrag(carrying('{"rowId":"r1","fromGroup":null,"fromSubGroup":"s"}'))).toEqual({ rowId: 'r1', fromSubGroup: 's' });
  });

  it('splits an item at its middle', () => {
    expect([dropSide(109, { top: 100, height: 20 }), dropSide(110, { top: 100, height: 20 })]).toEqual(['before', 'after']);
  });
});
