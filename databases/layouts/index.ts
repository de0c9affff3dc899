export * from './chartData';
export * from './chartGeometry';
export * from './rowSpan';
export * from './calendarGrid';
export * from './timeline';
export * from './board';
export * from './cards';
export * from './dateProperty';
