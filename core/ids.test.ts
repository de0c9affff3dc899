import { describe, expect, it } from 'vitest';
import { ID_LENGTH, newId, type IdKind } from './ids';

describe('newId', () => {
  it.each(Object.entries(ID_LENGTH) as [IdKind, number][])('gives %s ids of %i URL-safe characters', (kind, length) => {
    const id = newId(kind);
    expect(id).toMatch(new RegExp(`^[A-Za-z0-9_-]{${length}}$`));
  });

  it('does not repeat, also across the refills of its random bytes', () => {
    const ids = Array.from({ length: 5000 }, (_, i) => newId(i % 2 === 0 ? 'block' : 'file'));
    expect(new Set(ids).size).toBe(5000);
    expect(ids.every((id) => /^[A-Za-z0-9_-]+$/.test(id))).toBe(true);
  });
});
