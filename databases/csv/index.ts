export * from './parseCsvRecords';
export * from './inferColumn';
export * from './dateOrRange';
export * from './convertCell';
export * from './csvExportText';
