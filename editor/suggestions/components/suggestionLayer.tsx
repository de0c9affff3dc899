import type { ReactNode } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { flushSync } from 'react-dom';
import type { SuggestionKeyDownProps, SuggestionOptions, SuggestionProps } from '@tiptap/suggestion';
import { floatingPosition } from '../../../core/ui';

/** What a typed-trigger menu shows: its rows in order and how it draws them. */
export interface SuggestionMenuView<Item> {
  /** The class of the floating layer. */
  readonly layerClass: string;
  /** The rows that arrows and Enter move through, in order. */
  rows(props: SuggestionProps<Item, Item>): readonly Item[];
  draw(menu: {
    readonly props: SuggestionProps<Item, Item>;
    readonly active: Item | null;
    readonly onHover: (item: Item) => void;
    readonly onChoose: (item: Item) => void;
  }): ReactNode;
}

/**
 * Draws a suggestion menu in a floating layer under its trigger: the first row is active at
 * the start and after every change of the query, arrows cycle, Enter or Tab choose.
 */
export function suggestionLayer<Item>(view: SuggestionMenuView<Item>): NonNullable<SuggestionOptions<Item, Item>['render']> {
  return () => {
    let root: Root | null = null;
    let layer: HTMLDivElement | null = null;
    let props: SuggestionProps<Item, Item> | null = null;
    let active = 0;

    const draw = (): void => {
      if (!props || !root || !layer) return;
      const current = props;
      const list = view.rows(current);
      flushSync(() =>
        root?.render(
          view.draw({
            props: current,
            active: list[active] ?? null,
            onHover: (item) => {
              active = Math.max(0, list.indexOf(item));
              draw();
            },
            onChoose: (item) => current.command(item),
          }),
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
        layer.className = view.layerClass;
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
        const list = props ? view.rows(props) : [];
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
}
