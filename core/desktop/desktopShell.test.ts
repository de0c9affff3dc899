import { afterEach, describe, expect, it, vi } from 'vitest';
import { openExternal, shellEventMessage } from './desktopShell';

function fakeWindow(shell?: { openUrl: (address: string) => Promise<unknown> }) {
  const open = vi.fn(() => null);
  vi.stubGlobal('window', { open, ...(shell ? { __KELPMILL_SHELL__: shell } : {}) });
  return open;
}

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('openExternal', () => {
  it('goes through the desktop window’s opener when there is one, never window.open', () => {
    const openUrl = vi.fn(() => Promise.reject(new Error('refused')));
    const open = fakeWindow({ openUrl });
    openExternal('https://example.com/a');
    expect(openUrl).toHaveBeenCalledWith('https://example.com/a');
    expect(open).not.toHaveBeenCalled();
  });

  it('opens a new tab without an opener in a plain browser', () => {
    const open = fakeWindow();
    openExternal('mailto:someone@example.com');
    expect(open).toHaveBeenCalledWith('mailto:someone@example.com', '_blank', 'noopener,noreferrer');
  });
});

describe('shellEventMessage', () => {
  it.each([
    [{ saved: 'true', name: 'Notes.md', message: '' }, 'Saved “Notes.md”'],
    [{ saved: 'false', name: 'Notes.md', message: 'No space left' }, 'Couldn’t save “Notes.md”: No space left'],
  ] as const)('tells how a download ended', (event, text) => {
    expect(shellEventMessage({ kind: 'download', ...event })).toBe(text);
  });
});
