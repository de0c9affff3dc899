export { desktopShell, openExternal, type DesktopShell } from './desktopShell';
