export { relativeTime } from './relativeTime';
export { formatBytes } from './formatBytes';
export { Dialog } from './components/Dialog';
export { Menu, MenuItem, MenuSeparator } from './components/Menu';
export { Popover } from './components/Popover';
export { useDismiss, useOutsidePress } from './components/useDismiss';
export { useNow } from './components/useNow';
export { IconButton } from './components/IconButton';
export { floatingPosition, type ScreenBox } from './floating';
