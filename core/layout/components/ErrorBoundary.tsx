import { Component, type ErrorInfo, type ReactNode } from 'react';
import { errorMessage } from '../../app';

interface Props {
  readonly children: ReactNode;
  /** Puts this device's interface settings back to their defaults. */
  readonly onResetSettings: () => void;
  /** Starts the interface again. */
  readonly onReload: () => void;
}

interface State {
  readonly error: unknown;
  readonly failed: boolean;
}

/**
 * Catches a render error anywhere below it and shows a screen the user can recover
 * from, instead of an empty window; the error is reported to the console once.
 */
export class ErrorBoundary extends Component<Props, State> {
  override state: State = { error: null, failed: false };

  static getDerivedStateFromError(error: unknown): State {
    return { error, failed: true };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error('[app] the screen could not be drawn', error, info.componentStack ?? '');
    // The desktop window and the tests wait for this mark; the error screen is what there is to see.
    document.documentElement.dataset.ready = 'true';
  }

  override render(): ReactNode {
    if (!this.state.failed) return this.props.children;
    const { onReload, onResetSettings } = this.props;
    return (
      <main className="boot-error" role="alert">
        <h1>Something went wrong</h1>
        <p>{errorMessage(this.state.error, String(this.state.error))}</p>
        <p className="muted">Your pages are stored on this device. Reloading usually helps; if this keeps happening, resetting this device’s interface settings (theme, sidebar, shortcuts) may fix it.</p>
        <p className="boot-actions">
          <button type="button" className="button is-primary" onClick={onReload}>
            Reload
          </button>
          <button
            type="button"
            className="button"
            onClick={() => {
              onResetSettings();
              onReload();
            }}
          >
            Reset interface settings and reload
          </button>
        </p>
      </main>
    );
  }
}
