import { Extension } from '@tiptap/core';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { openExternal } from '../core/desktop';
import { safeUrl } from './schema/safeUrl';

const isApple = () => typeof navigator !== 'undefined' && /Mac|iPhone|iPad|iPod/.test(navigator.platform);

/** Opens a link's address: web and mail addresses outside the app, "#" routes in place. */
export function followLink(href: string): void {
  if (/^(https?|mailto):/i.test(href)) openExternal(href);
  else if (href.startsWith('#')) window.location.hash = href;
}

/**
 * Link clicks never navigate by themselves: while editing a link opens only with Cmd (Apple) or Ctrl held,
 * and in a read-only editor with a plain click.
 */
export const LinkClicks = Extension.create({
  name: 'linkClicks',
  addProseMirrorPlugins() {
    return [
      new Plugin({
        key: new PluginKey('linkClicks'),
        props: {
          handleDOMEvents: {
            click: (view, event) => {
              const target = event.target instanceof Element ? event.target.closest('a') : null;
              if (!target || !view.dom.contains(target)) return false;
              event.preventDefault();
              const held = isApple() ? event.metaKey : event.ctrlKey;
              const href = safeUrl(target.getAttribute('href'));
              if (href !== null && (held || !view.editable)) followLink(href);
              return true;
            },
          },
        },
      }),
    ];
  },
});
