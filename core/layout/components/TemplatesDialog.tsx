import { useState } from 'react';
import { FileText } from 'lucide-react';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { errorMessage } from '../../app';
import { navigate, pageRoute } from '../../routes';
import { localeSetting } from '../../settings';
import { useServices, useSettings, type DialogViewProps } from '../../services';
import { Dialog, relativeTime, useNow } from '../../ui';
import { BUILT_IN_TEMPLATES, galleryGroups, type BuiltInTemplate } from '../../../transfer';
import type { PageRecord } from '../../workspace';
import '../../../assets/templates.css';

type Choice = { readonly kind: 'builtIn'; readonly id: string } | { readonly kind: 'saved'; readonly id: string };

const GROUPS = galleryGroups(BUILT_IN_TEMPLATES);

function firstChoice(saved: readonly PageRecord[]): Choice | null {
  const builtIn = BUILT_IN_TEMPLATES[0];
  if (builtIn) return { kind: 'builtIn', id: builtIn.id };
  return saved[0] ? { kind: 'saved', id: saved[0].id } : null;
}

function Entry({ icon, label, selected, onSelect }: { icon: string | null; label: string; selected: boolean; onSelect: () => void }) {
  return (
    <li>
      <button type="button" className={selected ? 'template-entry is-selected' : 'template-entry'} aria-pressed={selected} onClick={onSelect}>
        <span className="template-entry-icon" aria-hidden>
          {icon ?? <FileText size={15} />}
        </span>
        <span className="template-entry-label">{label}</span>
      </button>
    </li>
  );
}

function BuiltInDetails({ template }: { template: BuiltInTemplate }) {
  return (
    <>
      <div className="template-hero" aria-hidden>
        {template.icon}
      </div>
      <h3 className="template-name">{template.name}</h3>
      <p className="template-description">{template.description}</p>
      <h4 className="template-includes-title">What you get</h4>
      <ul className="template-includes">
        {template.includes.map((item) => (
          <li key={item}>{item}</li>
        ))}
      </ul>
    </>
  );
}

/** The template gallery: built-in structures and the user's saved templates, used under a parent page. */
export function TemplatesDialog({ request }: DialogViewProps<'templates'>) {
  const app = useApp();
  useWorkspaceVersion();
  const { dialogs, toasts, clock } = useServices();
  const prefs = useSettings();
  const locale = localeSetting(prefs);
  const now = useNow(30_000);
  const saved = app.workspaceTemplates();
  const [choice, setChoice] = useState<Choice | null>(() => firstChoice(saved));
  const [running, setRunning] = useState(false);

  const builtIn = choice?.kind === 'builtIn' ? BUILT_IN_TEMPLATES.find((template) => template.id === choice.id) : undefined;
  const savedPage = choice?.kind === 'saved' ? saved.find((page) => page.id === choice.id) : undefined;
  const selected = builtIn ?? savedPage;
  const is = (kind: Choice['kind'], id: string) => choice?.kind === kind && choice.id === id;

  const use = async () => {
    setRunning(true);
    try {
      let pageId: string;
      let name: string;
      if (builtIn) {
        const host = { store: app.store, dbs: app.dbs, registry: app.registry, createPage: app.createPage.bind(app), locale, now: clock() };
        pageId = await builtIn.build(host, request.parentId);
        name = builtIn.name;
      } else if (savedPage) {
        pageId = await app.useTemplate(savedPage.id, request.parentId);
        name = savedPage.title || 'template';
      } else {
        return;
      }
      dialogs.close();
      navigate(pageRoute(pageId));
      toasts.show(`Added “${name}”`);
    } catch (error) {
      toasts.show(errorMessage(error, "Couldn't add the template"));
      setRunning(false);
    }
  };

  const remove = (page: PageRecord) => {
    void app.purge([page.id]).then(
      () => {
        setChoice(firstChoice(app.workspaceTemplates()));
        toasts.show('Template deleted');
      },
      (error: unknown) => toasts.show(errorMessage(error, "Couldn't delete the template")),
    );
  };

  return (
    <Dialog title="Templates" className="templates-dialog" onClose={dialogs.close}>
      <div className="templates-body">
        <nav className="templates-list" aria-label="Templates">
          {GROUPS.map((group) => (
            <section key={group.category}>
              <h3 className="templates-category">{group.category}</h3>
              <ul>
                {group.templates.map((template) => (
                  <Entry
                    key={template.id}
                    icon={template.icon}
                    label={template.name}
                    selected={is('builtIn', template.id)}
                    onSelect={() => setChoice({ kind: 'builtIn', id: template.id })}
                  />
                ))}
              </ul>
            </section>
          ))}
          <section>
            <h3 className="templates-category">My templates</h3>
            {saved.length === 0 ? (
              <p className="templates-hint muted">Use “Save as template” in any page’s menu to add your own.</p>
            ) : (
              <ul>
                {saved.map((page) => (
                  <Entry
                    key={page.id}
                    icon={page.icon}
                    label={page.title || 'Untitled'}
                    selected={is('saved', page.id)}
                    onSelect={() => setChoice({ kind: 'saved', id: page.id })}
                  />
                ))}
              </ul>
            )}
          </section>
        </nav>
        <div className="template-details" aria-live="polite">
          {builtIn && <BuiltInDetails template={builtIn} />}
          {savedPage && (
            <>
              <div className="template-hero" aria-hidden>
                {savedPage.icon ?? <FileText size={40} />}
              </div>
              <h3 className="template-name">{savedPage.title || 'Untitled'}</h3>
              <p className="template-description">
                Saved {relativeTime(savedPage.createdAt, now, locale)}. Using it makes a copy with all its sub-pages and databases.
              </p>
              <button type="button" className="button is-danger" onClick={() => remove(savedPage)}>
                Delete template
              </button>
            </>
          )}
        </div>
      </div>
      <footer className="templates-footer">
        <button type="button" className="button" onClick={dialogs.close}>
          Cancel
        </button>
        <button type="button" className="button is-primary" disabled={!selected || running} onClick={() => void use()}>
          {running ? 'Adding…' : 'Use template'}
        </button>
      </footer>
    </Dialog>
  );
}
