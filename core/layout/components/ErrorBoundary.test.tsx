// @vitest-environment jsdom
import { afterEach, expect, it, vi } from 'vitest';
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { ErrorBoundary } from './ErrorBoundary';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root | null = null;
afterEach(() => {
  act(() => root?.unmount());
  root = null;
  vi.restoreAllMocks();
});

function Broken(): never {
  throw new Error('expanded is not iterable');
}

it('shows a recoverable screen for a render error and reports it once', () => {
  const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
  const reset = vi.fn();
  const reload = vi.fn();
  const host = document.createElement('div');
  root = createRoot(host, { onCaughtError: () => {} });
  act(() =>
    root!.render(
      <ErrorBoundary onResetSettings={reset} onReload={reload}>
        <Broken />
      </ErrorBoundary>,
    ),
  );
  expect(host.querySelector('[role="alert"]')?.textContent).toContain('expanded is not iterable');
  expect(consoleError).toHaveBeenCalledTimes(1);
  const buttons = [...host.querySelectorAll('button')];
  expect(buttons.map((button) => button.textContent)).toEqual(['Reload', 'Reset interface settings and reload']);
  act(() => buttons[0]!.click());
  expect(reload).toHaveBeenCalledTimes(1);
  expect(reset).not.toHaveBeenCalled();
  act(() => buttons[1]!.click());
  expect(reset).toHaveBeenCalledTimes(1);
  expect(reload).toHaveBeenCalledTimes(2);
});
