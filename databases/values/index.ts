export * from './computedValue';
export * from './calendar';
export * from './datePattern';
export * from './numberFormat';
export * from './valueText';
export * from './truthy';
export * from './compare';
