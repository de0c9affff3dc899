import { createRoot, type Root } from 'react-dom/client';
import { flushSync } from 'react-dom';
import type { SuggestionKeyDownProps, SuggestionProps } from '@tiptap/suggestion';
import { floatingPosition } from '../../commands/floating';
import type { SlashItem } from '../catalogue';
import type { SlashRenderer } from '../SlashCommand';
import { slashRows, slashSections } from '../slashSections';
import { SlashMenu } from './SlashMenu';

/** Draws the slash menu in a floating layer under the typed "/", driven by the suggestion engine. */
export const slashMenuRenderer: SlashRenderer = () => {
  let root: Root | null = null;
  let layer: HTMLDivElement | null = null;
  let props: SuggestionProps<SlashItem, SlashItem> | null = null;
  let active = 0;

  const rows = () => (props ? slashRows(slashSections(props.items, props.query)) : []);

  const draw = () => {
    if (!props || !root || !layer) return;
    const current = props;
    const sections = slashSections(current.items, current.query);
    const list = slashRows(sections);
    flushSync(() =>
      root?.render(
        <SlashMenu
          sections={sections}
          active={list[active] ?? null}
          onHover={(item) => {
            active = Math.max(0, list.indexOf(item));
            draw();
          }}
          onChoose={(item) => current.command(item)}
        />,
      ),
    );
    const rect = current.clientRect?.();
    if (rect) {
      const { left, top } = floatingPosition(rect, { width: layer.offsetWidth, height: layer.offsetHeight }, 'below', 6);
      layer.style.left = `${left}px`;
      layer.style.top = `${top}px`;
    }
  };

  return {
    onStart: (start) => {
      props = start;
      active = 0;
      layer = document.createElement('div');
      layer.className = 'slash-layer';
      document.body.append(layer);
      root = createRoot(layer);
      draw();
    },
    onUpdate: (update) => {
      if (props?.query !== update.query) active = 0;
      props = update;
      draw();
    },
    onKeyDown: ({ event }: SuggestionKeyDownProps) => {
      const list = rows();
      if (event.key === 'Escape') {
        props?.editor.commands.focus();
        return false;
      }
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        if (list.length === 0) return true;
        active = (active + (event.key === 'ArrowDown' ? 1 : list.length - 1)) % list.length;
        draw();
        return true;
      }
      if (event.key === 'Enter' || event.key === 'Tab') {
        const item = list[active];
        if (!item || !props) return false;
        props.command(item);
        return true;
      }
      return false;
    },
    onExit: () => {
      const gone = root;
      root = null;
      props = null;
      // Unmounting during the editor's own update is not allowed; the next task is safe.
      queueMicrotask(() => gone?.unmount());
      layer?.remove();
      layer = null;
    },
  };
};
