export { VersionHistory, KEPT_VERSIONS, VERSIONS_DATABASE, isMapVersion, versionBlocks, versionDocument, versionLines, type PageVersion, type VersionReason } from './versions';
export { diffLines, type DiffLine } from './diffLines';
export { documentLines } from './versionText';
export { REASON_LABELS, differenceSummary } from './historyTexts';
