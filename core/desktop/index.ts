export { desktopShell, openExternal, shellEventMessage, type DesktopShell, type ShellEvent } from './desktopShell';
