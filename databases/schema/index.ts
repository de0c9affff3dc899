export * from './records';
export * from './propertyTypes';
