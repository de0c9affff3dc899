import { describe, expect, it } from 'vitest';
import { BodyHandoff, isPrintable } from './bodyHandoff';

describe('moving from the title into the body', () => {
  it('keeps what is typed before the editor is there and types it at the start of the body', () => {
    const handoff = new BodyHandoff();
    expect(handoff.type('x')).toBe(false);
    handoff.enter();
    for (const key of 'abc') handoff.type(key);
    const entered: string[] = [];
    handoff.attach({ enterAtStart: (text) => entered.push(text) });
    expect(entered).toEqual(['abc']);
    expect(handoff.waiting).toBe(false);
    handoff.enter();
    expect(entered).toEqual(['abc', '']);
  });

  it.each([
    [{ key: 'a', metaKey: false, ctrlKey: false, altKey: false }, true],
    [{ key: ' ', metaKey: false, ctrlKey: false, altKey: false }, true],
    [{ key: 'a', metaKey: true, ctrlKey: false, altKey: false }, false],
    [{ key: 'a', metaKey: false, ctrlKey: true, altKey: false }, false],
    [{ key: 'a', metaKey: false, ctrlKey: false, altKey: true }, false],
    [{ key: 'Shift', metaKey: false, ctrlKey: false, altKey: false }, false],
  ])('%j types a character: %s', (press, printable) => {
    expect(isPrintable(press)).toBe(printable);
  });
});
