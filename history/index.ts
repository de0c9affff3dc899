export { VersionHistory, type PageVersion, type VersionReason } from './versions';
