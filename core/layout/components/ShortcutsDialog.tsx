import { APPLE, shortcutReference } from '../../settings';
import { useServices, useSettings } from '../../services';
import { Dialog } from '../../ui';

/** The keyboard shortcuts reference: the application's shortcuts and the editor's fixed keys. */
export function ShortcutsDialog() {
  const { dialogs } = useServices();
  const { keymap } = useSettings();
  return (
    <Dialog title="Keyboard shortcuts" className="shortcuts-dialog" onClose={dialogs.close}>
      {shortcutReference(keymap, APPLE).map((group) => (
        <section key={group.title} aria-label={group.title}>
          <h3 className="settings-heading">{group.title}</h3>
          <dl className="shortcut-reference">
            {group.rows.map((row) => (
              <div key={row.description} className="shortcut-reference-row">
                <dt>
                  <kbd>{row.keys}</kbd>
                </dt>
                <dd>{row.description}</dd>
              </div>
            ))}
          </dl>
        </section>
      ))}
    </Dialog>
  );
}
