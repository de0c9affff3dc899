export * from './records';
export * from './propertyTypes';
export * from './dynamicValues';
export * from './grouping';
