import { useState } from 'react';
import { useStore } from '../../../core/state';
import { Popover } from '../../../core/ui';
import { EmojiPicker } from '../../../editor/page/components/EmojiPicker';
import type { SizeClass } from '../../model';
import { categoriesOf, connectionsOf, notesPreview } from '../panelLogic';
import { AttachmentsField } from './AttachmentsField';
import { DraftField } from './DraftField';
import { LinkedPagesField } from './LinkedPagesField';
import type { PanelServices } from './PanelServices';
import { ColourPicker, GroupPicker } from './Pickers';
import { TagField } from './TagField';

const SIZES: readonly [SizeClass, string][] = [
  [1, 'Minor'],
  [2, 'Normal'],
  [3, 'Major'],
  [4, 'Core'],
];

/** The panel for one selected idea: its text, look, tags, group, links and actions. */
export function IdeaPanel({ id, services }: { id: string; services: PanelServices }) {
  const { actions, editable } = services;
  const { store } = actions;
  useStore(store);
  const [picking, setPicking] = useState(false);
  const snapshot = store.snapshot();
  const node = snapshot.nodes.get(id);
  if (!node) return null;
  const path = store.path(id);
  const notes = node.pageId ? services.page(node.pageId) : null;
  const preview = notes ? notesPreview(services.notesText(notes.id)) : '';
  const connections = connectionsOf(snapshot, id);
  const hasChildren = store.childrenOf(id).length > 0;
  const categories = categoriesOf(snapshot);
  const update = (patch: Parameters<typeof store.updateNode>[1], merge = false) => {
    if (editable) store.updateNode(id, patch, { merge });
  };
  const setIcon = (icon: string | null) => {
    update({ icon });
    if (notes) services.setPageIcon(notes.id, icon);
    setPicking(false);
  };

  return (
    <>
      <h2 className="nm-panel-title">Idea</h2>
      {path.length > 1 && <p className="nm-panel-path">{path.map((step) => step.title || 'Untitled').join(' → ')}</p>}
      {(notes || editable) && (
        <button type="button" className="nm-notes-button" onClick={() => actions.services.openNotes(id)}>
          <strong>{notes ? 'Open notes page' : 'Create notes page'}</strong>
          <span>{notes ? 'Full notes for this topic, in the editor' : 'A page for this topic’s notes, linked to this idea'}</span>
        </button>
      )}
      {preview && <p className="nm-notes-preview">{preview}</p>}
      {node.source === 'ai' && node.aiUnverified && (
        <div className="nm-ai-note">
          <span>AI-generated: verify against current guidelines.</span>
          {editable && (
            <button type="button" className="nm-tool" onClick={() => update({ aiUnverified: false })}>
              Mark as checked
            </button>
          )}
        </div>
      )}
      <DraftField label="Title" placeholder="Untitled" value={node.title} readOnly={!editable} onChange={(text) => actions.rename(id, text, true)} />
      <DraftField
        label="Description"
        placeholder="A short summary shown on the map"
        multiline
        value={node.description}
        readOnly={!editable}
        onChange={(text) => update({ description: text }, true)}
      />
      <DraftField
        label="Category"
        value={node.category ?? ''}
        list={`nm-categories-${id}`}
        readOnly={!editable}
        onChange={(text) => update({ category: text.trim() === '' ? null : text }, true)}
      />
      <datalist id={`nm-categories-${id}`}>
        {categories.map((category) => (
          <option key={category} value={category} />
        ))}
      </datalist>
      <div className="nm-panel-row">
        <span className="nm-panel-label">Icon</span>
        <div className="nm-icon-row">
          {node.icon && <span className="nm-icon-shown">{node.icon}</span>}
          {editable && (
            <button type="button" className="nm-tool" onClick={() => setPicking(true)}>
              {node.icon ? 'Change icon' : 'Add icon'}
            </button>
          )}
          {picking && (
            <Popover label="Choose icon" className="icon-picker" onClose={() => setPicking(false)}>
              <EmojiPicker onPick={setIcon} onRemove={node.icon ? () => setIcon(null) : undefined} />
            </Popover>
          )}
        </div>
      </div>
      <ColourPicker value={node.colour} editable={editable} onColour={(colour) => update({ colour })} />
      <div className="nm-panel-row">
        <span className="nm-panel-label">Importance</span>
        <div className="nm-segments" role="radiogroup" aria-label="Importance">
          {SIZES.map(([size, label]) => (
            <button key={size} type="button" role="radio" aria-checked={node.size === size} disabled={!editable} onClick={() => update({ size })}>
              {label}
            </button>
          ))}
        </div>
      </div>
      <TagField tags={node.tags} editable={editable} onTags={(tags) => update({ tags: [...tags] })} />
      <GroupPicker
        snapshot={snapshot}
        value={node.groupId}
        editable={editable}
        onGroup={(groupId) => store.setGroup([id], groupId)}
        onNewGroup={() => actions.group([id])}
      />
      <LinkedPagesField node={node} services={services} />
      <AttachmentsField node={node} services={services} />
      <div className="nm-panel-row">
        <span className="nm-panel-label">Connections · {connections.length}</span>
        {connections.length === 0 ? (
          <p className="nm-panel-hint">Drag from the gold dot on the right of an idea to link it to another.</p>
        ) : (
          <ul className="nm-connections">
            {connections.map((line) => (
              <li key={line.edgeId}>
                <button type="button" onClick={() => actions.selectEdge(line.edgeId)}>
                  {line.arrow}
                  {line.otherTitle}
                  {line.label && <span className="nm-panel-muted"> · {line.label}</span>}
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
      <div className="nm-panel-actions">
        {editable && (
          <>
            <button type="button" className="nm-tool" onClick={() => actions.addChild(id)}>
              Child
            </button>
            <button type="button" className="nm-tool" onClick={() => actions.addSibling(id)}>
              Sibling
            </button>
            <button type="button" className="nm-tool" onClick={() => actions.duplicate([id])}>
              Duplicate
            </button>
          </>
        )}
        {hasChildren && (
          <button type="button" className="nm-tool" onClick={() => actions.toggleCollapse(id)}>
            {node.collapsed ? 'Expand' : 'Collapse'}
          </button>
        )}
        {editable && id !== store.centralId && (
          <button type="button" className="nm-tool danger" onClick={() => services.remove([id])}>
            Delete
          </button>
        )}
      </div>
    </>
  );
}
