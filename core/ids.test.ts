import { describe, expect, it } from 'vitest';
import { ID_LENGTH, newId, type IdKind } from './ids';

describe('newId', () => {
  it.each(Object.entries(ID_LENGTH) as [IdKind, number][])('gives %s ids of %i URL-safe characters', (kind, length) => {
    const id = newId(kind);
    expect(id).toMatch(new RegExp(`^[A-Za-z0-9_-]{${length}}$`));
  });

  it('does not repeat', () => {
    const seen = new Set(Array.from({ length: 2000 }, () => newId('block')));
    expect(seen.size).toBe(2000);
  });
});
