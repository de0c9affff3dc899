import { useState, type KeyboardEvent } from 'react';
import { RotateCcw } from 'lucide-react';
import {
  APPLE,
  combinationOf,
  effectiveShortcut,
  shortcutLabel,
  shortcutRefusal,
  SHORTCUTS,
  withoutShortcut,
  withShortcut,
  type ShortcutId,
} from '../../settings';
import { useServices, useSettings } from '../../services';
import { IconButton } from '../../ui';

/** The "Keyboard shortcuts" section: each action's shortcut, re-recorded by pressing new keys. */
export function ShortcutSettings() {
  const prefs = useSettings();
  const { settings } = useServices();
  const [recording, setRecording] = useState<ShortcutId | null>(null);
  const [error, setError] = useState('');

  const onKeyDown = (id: ShortcutId, event: KeyboardEvent) => {
    if (recording !== id || event.key === 'Tab') return;
    // Consumed, so neither the dialog nor the global shortcuts act on it.
    event.preventDefault();
    event.stopPropagation();
    if (event.key === 'Escape') {
      setRecording(null);
      return;
    }
    const combination = combinationOf(event, APPLE);
    if (combination === null) return;
    const keymap = settings.get().keymap;
    const refusal = shortcutRefusal(id, combination, keymap, shortcutLabel);
    setError(refusal ?? '');
    if (refusal !== null) return;
    settings.update({ keymap: withShortcut(keymap, id, combination) });
    setRecording(null);
  };

  return (
    <>
      <p className="muted">Click a shortcut, then press the new keys. Editing shortcuts (bold, undo…) are fixed.</p>
      <p className="settings-error" role="status">
        {error}
      </p>
      <div className="shortcut-list">
        {SHORTCUTS.map((def) => {
          const shown = shortcutLabel(effectiveShortcut(def.id, prefs.keymap));
          return (
            <div key={def.id} className="settings-row">
              <div>{def.label}</div>
              <div className="shortcut-controls">
                {prefs.keymap[def.id] !== undefined && (
                  <IconButton
                    label={`Reset ${def.label} to ${shortcutLabel(def.default)}`}
                    onClick={() => settings.update({ keymap: withoutShortcut(settings.get().keymap, def.id) })}
                  >
                    <RotateCcw size={14} aria-hidden />
                  </IconButton>
                )}
                <button
                  type="button"
                  className={recording === def.id ? 'button shortcut-button is-recording' : 'button shortcut-button'}
                  aria-label={`${def.label}: ${shown}. Press to change.`}
                  onClick={() => {
                    setRecording(def.id);
                    setError('');
                  }}
                  onKeyDown={(event) => onKeyDown(def.id, event)}
                  // Space clicks a button on release; while recording, it is a key being recorded.
                  onKeyUp={(event) => recording === def.id && event.preventDefault()}
                  onBlur={() => setRecording((current) => (current === def.id ? null : current))}
                >
                  {recording === def.id ? 'Press keys…' : shown}
                </button>
              </div>
            </div>
          );
        })}
      </div>
    </>
  );
}
