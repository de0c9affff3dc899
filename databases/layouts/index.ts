export * from './chartData';
export * from './chartGeometry';
