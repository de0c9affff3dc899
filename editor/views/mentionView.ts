import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { editorContext } from '../editorContext';
import { dateLabel } from '../links/dates';

/** What a mention shows and which classes it carries, from its attributes and the workspace now. */
export interface MentionLook {
  readonly text: string;
  readonly icon: string | null;
  readonly classes: readonly string[];
  readonly reminder: boolean;
}

/** How a mention looks: pages by their current title, people by name, dates by a label computed now. */
export function mentionLook(
  attrs: PmNode['attrs'],
  page: { readonly title: string; readonly icon: string | null } | undefined,
  now: Date,
  locale?: string,
): MentionLook {
  const label = typeof attrs.label === 'string' && attrs.label !== '' ? attrs.label : null;
  switch (attrs.kind) {
    case 'page':
      if (!page) return { text: label ?? 'Page not found', icon: null, classes: ['mention', 'mention-page', 'is-missing'], reminder: false };
      return { text: page.title || 'Untitled', icon: page.icon ?? '📄', classes: ['mention', 'mention-page'], reminder: false };
    case 'date': {
      const reminderAt = typeof attrs.reminderAt === 'number' && attrs.reminderAt > 0 ? attrs.reminderAt : null;
      const classes = ['mention', 'mention-date'];
      if (reminderAt !== null) classes.push('has-reminder');
      if (reminderAt !== null && reminderAt < now.getTime()) classes.push('is-past');
      const text = `@${dateLabel(String(attrs.id ?? ''), attrs.hasTime === true, now, locale)}`;
      return { text, icon: null, classes, reminder: reminderAt !== null };
    }
    default:
      return { text: `@${label ?? 'Someone'}`, icon: null, classes: ['mention', 'mention-person'], reminder: false };
  }
}

/** The view of a mention: kept current with the workspace, opening its page or its date editor on click. */
export const mentionView: NodeViewRenderer = ({ node, editor, getPos }) => {
  let current = node;
  const { host, events } = editorContext(editor);
  const dom = document.createElement('span');
  dom.contentEditable = 'false';
  dom.dataset.type = 'mention';
  let shown = '';

  const render = (): void => {
    const pageId = current.attrs.kind === 'page' ? String(current.attrs.id ?? '') : '';
    const page = pageId !== '' ? host?.getPage(pageId) : undefined;
    const look = mentionLook(current.attrs, page, new Date(), host?.locale());
    const key = JSON.stringify(look);
    if (key === shown) return;
    shown = key;
    dom.className = look.classes.join(' ');
    dom.replaceChildren();
    if (look.icon) {
      const icon = document.createElement('span');
      icon.className = 'mention-icon';
      icon.textContent = look.icon;
      dom.append(icon);
    }
    dom.append(look.text);
    if (look.reminder) {
      const alarm = document.createElement('span');
      alarm.className = 'mention-alarm';
      alarm.setAttribute('role', 'img');
      alarm.setAttribute('aria-label', 'Reminder set');
      alarm.textContent = '⏰';
      dom.append(alarm);
    }
  };
  render();
  const stop = host?.subscribe(render);

  const onClick = (event: MouseEvent): void => {
    const pos = getPos();
    if (current.attrs.kind === 'page') {
      const id = String(current.attrs.id ?? '');
      if (!host?.getPage(id)) return;
      event.preventDefault();
      host.openPage(id);
    } else if (current.attrs.kind === 'date' && editor.isEditable && pos !== undefined) {
      event.preventDefault();
      events.publish({ type: 'editDate', pos });
    }
  };
  dom.addEventListener('click', onClick);

  return {
    dom,
    update: (next) => {
      if (next.type !== current.type) return false;
      current = next;
      render();
      return true;
    },
    ignoreMutation: () => true,
    destroy: () => {
      stop?.();
      dom.removeEventListener('click', onClick);
    },
  };
};
