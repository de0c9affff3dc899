import { Copy, Pencil, Star, Trash2 } from 'lucide-react';
import '../../../assets/db-automations.css';
import { useStore } from '../../../core/state';
import { useDatabaseServices } from '../../frame';
import type { DatabaseRecord, ViewRecord } from '../../schema';

/** The Templates tab of the view settings: the database's row templates and which one "New" uses. */
export function TemplatesTab({ database, view }: { database: DatabaseRecord; view: ViewRecord }) {
  const { dbs, openPage } = useDatabaseServices();
  useStore(dbs);
  const templates = dbs.templates(database.id);
  const current = view.defaultTemplateId;
  return (
    <div className="templates-tab">
      <p className="action-hint">Templates fill in properties and page content for new pages. The default is used by “New”.</p>
      <ul className="automation-list">
        <li className="automation-line">
          <span className="automation-name">Empty page</span>
          {current === null ? (
            <span className="template-default">Default</span>
          ) : (
            <button type="button" className="button is-small" onClick={() => dbs.setDefaultTemplate(database.id, null)}>
              Set as default
            </button>
          )}
        </li>
        {templates.map((template) => {
          const title = template.title || 'Untitled template';
          const name = template.title || 'template';
          const isDefault = current === template.id;
          return (
            <li key={template.id} className="automation-line">
              <span className="automation-name">
                {template.icon ?? '📄'} {title}
              </span>
              <button
                type="button"
                className={isDefault ? 'icon-button is-on' : 'icon-button'}
                aria-label={`Make ${name} the default`}
                aria-pressed={isDefault}
                title={isDefault ? 'Default' : 'Make default'}
                onClick={() => dbs.setDefaultTemplate(database.id, isDefault ? null : template.id)}
              >
                <Star size={13} aria-hidden />
              </button>
              <button type="button" className="icon-button" aria-label={`Edit ${name}`} title="Edit" onClick={() => openPage(template.id)}>
                <Pencil size={13} aria-hidden />
              </button>
              <button
                type="button"
                className="icon-button"
                aria-label={`Duplicate ${name}`}
                title="Duplicate"
                onClick={() => dbs.duplicateTemplate(template.id)}
              >
                <Copy size={13} aria-hidden />
              </button>
              <button type="button" className="icon-button" aria-label={`Delete ${name}`} title="Delete" onClick={() => dbs.deleteTemplate(template.id)}>
                <Trash2 size={13} aria-hidden />
              </button>
            </li>
          );
        })}
      </ul>
      <button type="button" className="button" onClick={() => openPage(dbs.createTemplate(database.id))}>
        New template
      </button>
    </div>
  );
}
