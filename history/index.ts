export { latestVersion, saveVersion, type PageVersion, type VersionReason } from './versions';
