import { useRef } from 'react';
import type { MapNode } from '../../model';
import { opensInWindow, storeAll } from '../ideaLinks';
import type { PanelServices } from './PanelServices';

/** An idea's attached files: each opens where it can, and more are stored and attached. */
export function AttachmentsField({ node, services }: { node: MapNode; services: PanelServices }) {
  const { actions, editable } = services;
  const input = useRef<HTMLInputElement>(null);
  const toast = (message: string) => actions.services.toast(message);
  const open = (src: string, name: string) => {
    services.resolveFile(src).then(
      (url) => (opensInWindow(url) ? services.openWindow(url, name) : toast('That file isn’t on this device')),
      () => toast('That file isn’t on this device'),
    );
  };
  const attach = async (files: File[]) => {
    try {
      const added = await storeAll(files, (file) => services.storeFile(file));
      // The idea may have changed while the files were stored: append to what it has now.
      const now = actions.store.node(node.id);
      if (now && added.length > 0) actions.store.updateNode(node.id, { attachments: [...now.attachments, ...added] });
    } catch {
      toast('Couldn’t save that file on this device');
    }
  };
  if (!editable && node.attachments.length === 0) return null;
  return (
    <div className="nm-panel-row">
      <span className="nm-panel-label">Attachments</span>
      {node.attachments.length > 0 && (
        <ul className="nm-resources" aria-label="Attachments">
          {node.attachments.map((file, at) => (
            <li key={`${file.src}-${at}`}>
              <button type="button" className="nm-resource" onClick={() => open(file.src, file.name)}>
                <span aria-hidden="true">📎</span> {file.name}
              </button>
              {editable && (
                <button
                  type="button"
                  className="nm-resource-remove"
                  aria-label={`Remove ${file.name}`}
                  onClick={() => actions.store.updateNode(node.id, { attachments: node.attachments.filter((_, i) => i !== at) })}
                >
                  ×
                </button>
              )}
            </li>
          ))}
        </ul>
      )}
      {editable && (
        <>
          <button type="button" className="nm-tool nm-resource-add" onClick={() => input.current?.click()}>
            Attach a file
          </button>
          <input
            ref={input}
            type="file"
            multiple
            hidden
            aria-label="Attach a file"
            onChange={(e) => {
              const files = [...(e.target.files ?? [])];
              e.target.value = '';
              if (files.length > 0) void attach(files);
            }}
          />
        </>
      )}
    </div>
  );
}
