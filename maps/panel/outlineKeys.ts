import type { MapStore } from '../model';

/** What a key in an outline title does. */
export type OutlineCommand = 'up' | 'down' | 'moveUp' | 'moveDown' | 'open' | 'enter' | 'indent' | 'outdent' | 'deleteEmpty' | 'toggle';

/** The parts of a key press the outline reads. */
export interface OutlineKeyPress {
  readonly key: string;
  readonly altKey: boolean;
  readonly shiftKey: boolean;
  /** Command on Apple platforms, Control elsewhere. */
  readonly mod: boolean;
}

/** The ideas' commands that still work when the map can't be edited. */
const READ_ONLY: ReadonlySet<OutlineCommand> = new Set(['up', 'down', 'toggle']);

/** The command of a key in an outline title, or null to let the field have it. */
export function outlineCommand(press: OutlineKeyPress, { readOnly, empty }: { readOnly: boolean; empty: boolean }): OutlineCommand | null {
  const { key, altKey, shiftKey, mod } = press;
  let command: OutlineCommand | null = null;
  if (key === 'ArrowUp' && !mod && !shiftKey) command = altKey ? 'moveUp' : 'up';
  else if (key === 'ArrowDown' && !mod && !shiftKey) command = altKey ? 'moveDown' : 'down';
  else if (key === 'Enter' && !altKey && !shiftKey) command = mod ? 'open' : 'enter';
  else if (key === 'Tab' && !mod && !altKey) command = shiftKey ? 'outdent' : 'indent';
  else if (key === 'Backspace' && empty && !mod && !altKey && !shiftKey) command = 'deleteEmpty';
  else if (key === '.' && mod && !altKey) command = 'toggle';
  if (command === null || (readOnly && !READ_ONLY.has(command))) return null;
  return command;
}

/** What running a command needs besides the store. */
export interface OutlineContext {
  readonly store: MapStore;
  /** Visible ideas in outline order. */
  readonly visible: readonly string[];
  readonly openNotes: (id: string) => void;
  readonly toggleCollapse: (id: string) => void;
}

/** Runs an outline command on an idea; answers the idea to focus next, or null to stay. */
export function runOutlineCommand(command: OutlineCommand, id: string, { store, visible, openNotes, toggleCollapse }: OutlineContext): string | null {
  const at = visible.indexOf(id);
  switch (command) {
    case 'up':
      return at > 0 ? visible[at - 1]! : null;
    case 'down':
      return at >= 0 && at < visible.length - 1 ? visible[at + 1]! : null;
    case 'moveUp':
    case 'moveDown':
      store.moveAmongSiblings(id, command === 'moveUp' ? -1 : 1);
      return id;
    case 'open':
      openNotes(id);
      return null;
    case 'enter': {
      const node = store.node(id);
      const [first] = store.childrenOf(id);
      // An open branch grows at its top, where the user is looking; a closed one gets a sibling.
      if (node && !node.collapsed && first) return store.addChild(id, { beforeId: first.id });
      return store.addSibling(id);
    }
    case 'indent':
      store.indent(id);
      return id;
    case 'outdent':
      store.outdent(id);
      return id;
    case 'deleteEmpty':
      if (id === store.centralId) return null;
      store.deleteNodes([id], 'lift');
      return at > 0 ? visible[at - 1]! : null;
    case 'toggle':
      toggleCollapse(id);
      return id;
  }
}
